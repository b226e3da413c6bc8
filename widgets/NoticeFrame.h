#ifndef NOTICEFRAME_H
#define NOTICEFRAME_H

#include <QList>
#include <QString>
#include <functional>

class LanguageTable;
class QAbstractButton;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

// The look every small modal notice shares: a frameless 300 x 140 dialog with a background
// picture, a close button in the corner, one text label and up to two text buttons, coloured
// from the Option section of Config.ini.
class NoticeFrame
{
public:
    struct Parts
    {
        QFrame* frame = nullptr;
        QLabel* label = nullptr;
        QAbstractButton* closeButton = nullptr;
        QList<QAbstractButton*> textButtons;
        // MouseOffLine's form names its button pictures with a different case.
        QString confirmPicture = QStringLiteral("Confirm.png");
        QString confirmClickPicture = QStringLiteral("ConfirmClick.png");
    };

    // <appdir>/Picture/WarningDialog/
    static QString pictureFolder();

    // The colour of Option/<key> as "r,g,b". A list with fewer than three numeric items gives
    // the key's default, so a damaged catalogue never yields a broken style rule.
    static QString colour(const QString& key);

    static QString frameStyle(const QString& frameName);
    // For a frame that grows with its text: the picture's edges (the coloured top, the border) stay
    // at the frame's edges and only its inside is stretched.
    static QString growingFrameStyle(const QString& frameName);
    static QString labelStyle();
    static QString closeButtonStyle();
    static QString textButtonStyle(const QString& picture = QStringLiteral("Confirm.png"),
                                   const QString& clickPicture = QStringLiteral("ConfirmClick.png"));
    static QString lineEditStyle();
    // The rule for selector (a button class or #name) while disabled: a picture button that cannot
    // act gives up its picture for a plain grey plate with light text (contrast 5.4 : 1), so it
    // neither looks active nor has text that cannot be read.
    static QString disabledButtonRule(const QString& selector);

    // Window flags of every notice: SubWindow, BypassWindowManagerHint, FramelessWindowHint,
    // WindowSystemMenuHint, WindowMinimizeButtonHint (0x6C12).
    static void applyWindowFlags(QDialog* dialog);
    // Window flags and the style sheets of the frame's widgets.
    static void decorate(QDialog* dialog, const Parts& parts);
    // Paints the dialog's own background in the colour of the notice picture.
    static void fillBehindFrame(QDialog* dialog);
    // For a typed-input dialog's showEvent: the window manager is bypassed, so nothing else gives
    // it the keyboard. Activates and raises the dialog and runs focusField, now and once more after
    // the events already queued.
    static void takeKeyboard(QDialog* dialog, const std::function<void()>& focusField);
    // A notice that is a window stays usable when a modal window opens after it (the update dialog
    // over a notice told at a device's opening): it becomes that window's transient child, which the
    // window does not block. Its OK and close button keep working.
    static void keepUsable(QDialog* notice);
    // Enter (the main key or the keypad's) clicks button, the dialog's one confirming button:
    // the notices' buttons are tool buttons, which a dialog never makes its default.
    static void confirmOnEnter(QAbstractButton* button);

    // Entry k of row `row`; an entry the language files did not supply leaves the widget's
    // current text in place instead of blanking it.
    static void setText(QLabel* label, const LanguageTable& table, int row, int entry);
    static void setText(QAbstractButton* button, const LanguageTable& table, int row, int entry);

    // The room a notice's text keeps on either side: its label spans the whole frame.
    static constexpr int TextMargin = 14;

    // Centres notice over anchor, then offsets it by dx, dy (halves truncated toward zero). A notice
    // that is a window is kept whole on the screen under anchor; one drawn inside its parent is
    // placed in its parent's coordinates and kept whole inside it.
    static void placeOver(QWidget* notice, const QWidget* anchor, int dx = 0, int dy = 0);

    // Scales the fonts of the dialog and its children for the screen's logical DPI.
    static void scaleFonts(QWidget* dialog);
};

#endif
