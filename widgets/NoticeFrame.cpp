/*
 * Builds the look and behaviour that the small notices share. It makes style-sheet strings that
 * point at pictures in one folder, reads colours from the Option section with per-key fallbacks,
 * and sets window flags. It also gives keyboard, modality and Enter helpers, text setters that
 * keep old text when an entry is missing, and placement. Dialogs call decorate from their
 * constructors after setupUi, then set their texts and scale their fonts. The edge colour is
 * cached in a function-local static hash.
 */
#include "NoticeFrame.h"

#include "ConfigStore.h"
#include "LanguageTable.h"
#include "Paths.h"
#include "PictureFile.h"
#include "Shell.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Light text on the dark notice pictures when the catalogue gives no usable colour.
QString defaultColour(const QString& key)
{
    // A key not in this table gets 255,255,255.
    static const QHash<QString, QString> defaults = {
        {QStringLiteral("LabelColor"), QStringLiteral("232,234,238")},
        {QStringLiteral("ButtonColor"), QStringLiteral("255,255,255")},
        {QStringLiteral("LinEditColor"), QStringLiteral("232,234,238")},
    };
    return defaults.value(key, QStringLiteral("255,255,255"));
}

bool isColourComponent(const QString& text)
{
    bool ok = false;
    // The text is trimmed, so " 12" counts; "256", "-1" or "x" fail, and the caller then falls
    // back to the default.
    const int value = text.trimmed().toInt(&ok);
    return ok && value >= 0 && value <= 255;
}

// The colour the notice picture ends in, or an invalid colour without a picture. Decoded once per
// picture: every notice asks for it. GUI thread only.
QColor pictureEdgeColour(const QString& path)
{
    // The cache is keyed by path. An invalid colour from a missing picture is cached too, so that
    // file is not read again.
    static QHash<QString, QColor> taken;
    const auto found = taken.constFind(path);
    if (found != taken.constEnd())
        return *found;
    const QImage picture = platform::readPicture(path);
    const QColor colour =
        picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, qMax(0, picture.height() - 2));
    taken.insert(path, colour);
    return colour;
}

// Lifts the block of a modal window opened after the watched notice.
class UsableWhileBlocked : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowBlocked)
            return false;
        // watched is the dialog that keepUsable installed this filter on, so the cast holds.
        QWindow* notice = static_cast<QWidget*>(watched)->windowHandle();
        QWindow* blocker = QGuiApplication::modalWindow();
        // A window the notice opened itself stays above it: a transient parent of its own child
        // would make a loop.
        if (notice && blocker && blocker != notice &&
            !notice->isAncestorOf(blocker, QWindow::IncludeTransients))
            notice->setTransientParent(blocker);
        // The event is never consumed, so the notice still gets its WindowBlocked handling.
        return false;
    }
};

} // namespace

QString NoticeFrame::pictureFolder()
{
    return platform::appDir() + QStringLiteral("/Picture/WarningDialog/");
}

QString NoticeFrame::colour(const QString& key)
{
    // Only the first three items are used: "10, 20 ,30,40" gives "10,20,30".
    const QStringList items = ConfigStore::instance()->valueList(QStringLiteral("Option"), key);
    if (items.size() < 3)
        return defaultColour(key);
    QStringList rgb;
    for (const QString& item : items.mid(0, 3)) {
        if (!isColourComponent(item))
            return defaultColour(key);
        rgb << item.trimmed();
    }
    return rgb.join(QLatin1Char(','));
}

QString NoticeFrame::frameStyle(const QString& frameName)
{
    // The selector is the frame's object name, so child widgets do not inherit the picture. %1 is
    // the name and %2 is the folder.
    return QStringLiteral("#%1{border:none;background-image:url(%2BackGround.png);"
                          "background-position:center;background-repeat:no-repeat;}")
        .arg(frameName, pictureFolder());
}

QString NoticeFrame::growingFrameStyle(const QString& frameName)
{
    // The slices match the picture: a 3-pixel top and a 1-pixel border.
    return QStringLiteral("#%1{border-image:url(%2BackGround.png) 3 1 1 1 stretch stretch;"
                          "border-width:3px 1px 1px 1px;}")
        .arg(frameName, pictureFolder());
}

QString NoticeFrame::labelStyle()
{
    return QStringLiteral("QLabel{color: rgb(%1);}").arg(colour(QStringLiteral("LabelColor")));
}

QString NoticeFrame::closeButtonStyle()
{
    const QString folder = pictureFolder();
    // One argument fills all three %1 markers.
    return QStringLiteral("QToolButton{border:none;background-image:url(%1Close.png);"
                          "background-position:center;background-repeat:no-repeat;}"
                          "QToolButton:hover{background-image:url(%1CloseHover.png);}"
                          "QToolButton:pressed{background-image:url(%1CloseClick.png);}")
        .arg(folder);
}

QString NoticeFrame::textButtonStyle(const QString& picture, const QString& clickPicture)
{
    const QString folder = pictureFolder();
    // %1 is the colour, %2 the folder, %3 the normal picture and %4 the pressed picture.
    return QStringLiteral("QToolButton{border:none;color: rgb(%1);border-image:url(%2%3);}"
                          "QToolButton:pressed{border-image:url(%2%4);}")
        .arg(colour(QStringLiteral("ButtonColor")), folder, picture, clickPicture);
}

QString NoticeFrame::disabledButtonRule(const QString& selector)
{
    return selector + QStringLiteral(":disabled{border:none;border-image:none;background:rgb(88,88,88);"
                                     "color:rgb(225,225,225);"
                                     "border-radius:4px;}");
}

QString NoticeFrame::lineEditStyle()
{
    // The field lies on the dark notice picture: no white box behind the light text.
    return QStringLiteral("QLineEdit{color: rgb(%1);background:transparent;border:1px solid rgb(%1);"
                          "border-radius:3px;}")
        .arg(colour(QStringLiteral("LinEditColor")));
}

void NoticeFrame::applyWindowFlags(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::SubWindow | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
}

void NoticeFrame::takeKeyboard(QDialog* dialog, const std::function<void()>& focusField)
{
    // The lambda holds its own copy of focusField, so the caller's function object may go away
    // before the timer fires. The timer, with dialog as its context, does not fire if the dialog
    // is destroyed first.
    const auto take = [dialog, focusField]() {
        dialog->activateWindow();
        dialog->raise();
        focusField();
    };
    take();
    QTimer::singleShot(0, dialog, take);
}

void NoticeFrame::keepUsable(QDialog* notice)
{
    // The filter is a child of the notice, so it is deleted with it.
    notice->installEventFilter(new UsableWhileBlocked(notice));
}

void NoticeFrame::confirmOnEnter(QAbstractButton* button)
{
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        // The shortcut is a child of the button. The check in the lambda keeps a hidden or
        // disabled button from acting on Enter.
        auto* shortcut = new QShortcut(QKeySequence(key), button);
        QObject::connect(shortcut, &QShortcut::activated, button, [button]() {
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
    }
}

void NoticeFrame::decorate(QDialog* dialog, const Parts& parts)
{
    applyWindowFlags(dialog);
    fillBehindFrame(dialog);
    // Every part may be null and is then skipped. The text buttons all share one style string
    // built from the Parts pictures.
    if (parts.frame)
        parts.frame->setStyleSheet(frameStyle(parts.frame->objectName()));
    if (parts.label)
        parts.label->setStyleSheet(labelStyle());
    if (parts.closeButton)
        parts.closeButton->setStyleSheet(closeButtonStyle());
    const QString buttonStyle = textButtonStyle(parts.confirmPicture, parts.confirmClickPicture);
    for (QAbstractButton* button : parts.textButtons)
        button->setStyleSheet(buttonStyle);
}

void NoticeFrame::fillBehindFrame(QDialog* dialog)
{
    // A frame shorter than its dialog (QuestiondialogB) leaves a strip of the dialog itself in
    // view; give it the colour the background picture ends in instead of the default grey.
    const QColor colour = pictureEdgeColour(pictureFolder() + QStringLiteral("BackGround.png"));
    // Without a readable picture the dialog keeps its palette.
    if (!colour.isValid())
        return;
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, colour);
    dialog->setPalette(palette);
}

void NoticeFrame::setText(QLabel* label, const LanguageTable& table, int row, int entry)
{
    const QString text = table.text(row, entry);
    // An empty text counts as a missing entry.
    if (!text.isEmpty())
        label->setText(text);
}

void NoticeFrame::setText(QAbstractButton* button, const LanguageTable& table, int row, int entry)
{
    const QString text = table.text(row, entry);
    if (!text.isEmpty())
        button->setText(text);
}

void NoticeFrame::placeOver(QWidget* notice, const QWidget* anchor, int dx, int dy)
{
    const QPoint origin = anchor->mapToGlobal(QPoint(0, 0));
    // For example, an anchor of 400 x 300 at global (100, 50) and a notice of 300 x 140 give (150,
    // 130) before the offset.
    QPoint place(origin.x() + (anchor->width() - notice->width()) / 2 + dx,
                 origin.y() + (anchor->height() - notice->height()) / 2 + dy);
    QRect room;
    if (notice->isWindow() || !notice->parentWidget()) {
        const QScreen* screen = anchor->screen();
        // With no screen the room stays invalid and no clamping happens.
        room = screen ? screen->availableGeometry() : QRect();
    } else {
        place = notice->parentWidget()->mapFromGlobal(place);
        room = notice->parentWidget()->rect();
    }
    if (room.isValid()) {
        // Right and bottom first: a notice larger than the room shows its top left corner.
        place.setX(std::max(room.left(), std::min(place.x(), room.right() + 1 - notice->width())));
        place.setY(std::max(room.top(), std::min(place.y(), room.bottom() + 1 - notice->height())));
    }
    notice->move(place);
}

void NoticeFrame::scaleFonts(QWidget* dialog)
{
    ScaleWidgetFonts(dialog, FontScaleFactor());
}
