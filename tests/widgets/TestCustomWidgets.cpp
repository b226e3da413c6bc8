/*
 * Tests the program's custom widgets under the Fusion style with synthetic input. It covers the
 * slider jumping to a press, the combo box remembering its index at a press and centring its text,
 * and the tool button acting at press. It also covers the hand cursor, hover state cleared on
 * hiding, and text elided at its end. Pixel checks grab a widget and compare ink positions or
 * whole images, so fixed colours and fixed sizes keep them independent of the desktop.
 */
#include "ElidedToolButton.h"
#include "HoverReset.h"
#include "MyButton.h"
#include "MyConmboBox.h"
#include "MySlider.h"
#include "MyToolButton.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolButton>

namespace {

// Parent that records the slider's press notices and the slider value seen at that moment.
class PressWatcher : public QWidget
{
public:
    // Set by the test before any press; event() reads it when the notice arrives.
    MySlider* slider = nullptr;
    QList<int> valuesAtNotice;

protected:
    // The press notice is MySlider's custom event type. The value read here shows whether the
    // slider had already moved when it told its parent.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Type(MySlider::PressedEventType))
            valuesAtNotice.append(slider->value());
        return QWidget::event(e);
    }
};

// Horizontal extent of the dark pixels inside rect: where the text was drawn.
QPair<int, int> inkColumns(const QImage& image, const QRect& rect)
{
    // Columns are scanned left to right, and each column stops at its first pixel darker than gray
    // 100. first and last stay -1 when the rect holds no ink.
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class TestCustomWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sliderJumpsToPress_data();
    void sliderJumpsToPress();
    void comboRemembersIndexAtPress();
    void comboCentresClosedText();
    void toolButtonActsAtPress();
    void toolButtonDoubleClick();
    void toolButtonIgnoresOtherButtons();
    void buttonCursorFollowsMouse();
    void hiddenButtonForgetsThePointer_data();
    void hiddenButtonForgetsThePointer();
    void longTextIsCutAtItsEnd_data();
    void longTextIsCutAtItsEnd();
};

void TestCustomWidgets::initTestCase()
{
    // Fusion draws with the same metrics on every platform, which the geometry and pixel checks
    // depend on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestCustomWidgets::sliderJumpsToPress_data()
{
    // clang-format off
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("expected");

    // The slider is 200 pixels wide.
    QTest::newRow("left edge") << 50 << 32000 << 0 << int(Qt::LeftButton) << int(Qt::Horizontal) << 50;
    // Each row expects minimum + (maximum - minimum) * x / 200, truncated. Here that is 50 + 31950
    // * 100 / 200 = 16025, which falls between steps of 50.
    QTest::newRow("middle, not snapped to the step") << 50 << 32000 << 100 << int(Qt::LeftButton) << int(Qt::Horizontal) << 16025;
    // 10 * 39 / 200 = 1.95, which must be truncated to 1 rather than rounded to 2.
    QTest::newRow("truncated toward zero") << 0 << 10 << 39 << int(Qt::LeftButton) << int(Qt::Horizontal) << 1;
    QTest::newRow("right button moves too") << 0 << 100 << 150 << int(Qt::RightButton) << int(Qt::Horizontal) << 75;
    // A vertical slider still maps x over the 200 pixels: 100 * 50 / 200 = 25.
    QTest::newRow("vertical uses x as well") << 0 << 100 << 50 << int(Qt::LeftButton) << int(Qt::Vertical) << 25;
    // clang-format on
}

void TestCustomWidgets::sliderJumpsToPress()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, x);
    QFETCH(int, button);
    QFETCH(int, orientation);
    QFETCH(int, expected);

    PressWatcher parent;
    auto* slider = new MySlider(&parent);
    parent.slider = slider;
    slider->setOrientation(Qt::Orientation(orientation));
    slider->setRange(minimum, maximum);
    // Steps of 50 make it visible if the value were snapped to a step instead of set directly.
    slider->setSingleStep(50);
    slider->setPageStep(50);
    slider->setGeometry(0, 0, 200, 200);
    // Starting at maximum makes a press that moves nothing fail in every row, since no row's
    // expected value equals its maximum.
    slider->setValue(maximum);
    parent.resize(200, 200);
    parent.show();

    QTest::mousePress(slider, Qt::MouseButton(button), {}, QPoint(x, 100));
    QCOMPARE(slider->value(), expected);
    // The parent hears of the press synchronously, after the value was set.
    QCOMPARE(parent.valuesAtNotice, QList<int>{expected});
    QTest::mouseRelease(slider, Qt::MouseButton(button), {}, QPoint(x, 100));
}

void TestCustomWidgets::comboRemembersIndexAtPress()
{
    MyConmboBox box;
    box.addItems({"zero", "one", "two", "three"});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // PressIndex starts at 0, and a programmatic index change leaves it alone.
    QCOMPARE(box.PressIndex, 0);

    box.setCurrentIndex(2);
    QCOMPARE(box.PressIndex, 0);

    // The press opens the popup and records the index current at that moment, 2; hidePopup closes
    // that popup again.
    QTest::mousePress(&box, Qt::LeftButton);
    QCOMPARE(box.PressIndex, 2);
    box.hidePopup();

    box.setCurrentIndex(3);
    box.setFocus();
    // A keyboard change moves the index from 3 to 2 without recording it, so PressIndex still
    // holds the 2 from the press and not the 3 that was current.
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.currentIndex(), 2);
    QCOMPARE(box.PressIndex, 2);

    // A page undoes an unsent choice by going back to the remembered index.
    box.setCurrentIndex(box.PressIndex);
    QCOMPARE(box.currentIndex(), 2);
}

void TestCustomWidgets::comboCentresClosedText()
{
    MyConmboBox box;
    // With no style sheet, a white background and black text, only the text is darker than the
    // threshold inkColumns uses.
    box.setStyleSheet(QString());
    QPalette palette = box.palette();
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    box.setPalette(palette);
    box.addItem(QStringLiteral("iii"));
    box.resize(300, 30);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = false;
    // The edit field rect comes from the style and is shrunk by 2 pixels on each side to keep the
    // frame out of the ink scan.
    const QRect field = box.style()
                            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
                            .adjusted(2, 2, -2, -2);
    const QImage image = box.grab().toImage();
    const QPair<int, int> ink = inkColumns(image, field);
    QVERIFY2(ink.first >= 0, "no text drawn");
    // On a 300-pixel box the short text would sit far from the centre if it were left-aligned. The
    // 4 pixels of slack allow for glyph rounding.
    const int inkCentre = (ink.first + ink.second) / 2;
    QVERIFY2(
        qAbs(inkCentre - field.center().x()) <= 4,
        qPrintable(QStringLiteral("text centre %1, field centre %2").arg(inkCentre).arg(field.center().x())));
}

void TestCustomWidgets::toolButtonActsAtPress()
{
    MyToolButton button;
    button.setCheckable(true);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    // The press alone emits clicked, and the signal carries false even though the button ends up
    // checked. The button is not left down.
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toBool(), false);
    QVERIFY(button.isChecked());
    QVERIFY(!button.isDown());

    // The release must not add a second clicked.
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    // A press on a button that is already checked is reported again.
    QTest::mousePress(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toBool(), false);
    QVERIFY(button.isChecked());
}

void TestCustomWidgets::toolButtonDoubleClick()
{
    MyToolButton button;
    button.setCheckable(true);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    // The event sequence of a real double click.
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QTest::mousePress(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);

    // Only the last clicked, from the double-click event, carries true; every earlier one carries
    // false.
    QVERIFY(clicked.count() >= 2);
    QCOMPARE(clicked.first().at(0).toBool(), false);
    QCOMPARE(clicked.last().at(0).toBool(), true);
    for (int i = 0; i < clicked.count() - 1; ++i)
        QCOMPARE(clicked.at(i).at(0).toBool(), false);
}

void TestCustomWidgets::toolButtonIgnoresOtherButtons()
{
    MyToolButton button;
    button.setCheckable(true);
    button.show();
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    // Right and middle presses, releases and double clicks must neither emit clicked nor check the
    // button.
    QTest::mousePress(&button, Qt::RightButton);
    QTest::mouseRelease(&button, Qt::RightButton);
    QTest::mouseDClick(&button, Qt::RightButton);
    QTest::mousePress(&button, Qt::MiddleButton);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!button.isChecked());
}

void TestCustomWidgets::buttonCursorFollowsMouse()
{
    MyButton button;
    // Setting the wait cursor first shows that the Enter and Leave events themselves change the
    // shape.
    button.setCursor(Qt::WaitCursor);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&button, &enter);
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);

    button.setCursor(Qt::WaitCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
}

void TestCustomWidgets::longTextIsCutAtItsEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("fits") << "Macro:copy" << true;
    QTest::newRow("too long") << "Macro:a macro with a name far longer than the button is wide" << false;
}

// A text that does not fit is drawn cut at its end; text() keeps all of it.
void TestCustomWidgets::longTextIsCutAtItsEnd()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    // Both buttons get the same style sheet and fixed size, so their grabbed images can be
    // compared pixel for pixel.
    const QString sheet =
        QStringLiteral("QToolButton{border:none;color:rgb(255,255,255);background:rgb(40,40,40);}");
    ElidedToolButton button;
    button.setStyleSheet(sheet);
    button.setFixedSize(174, 22);
    button.setText(text);
    // text() keeps the full text even when it is drawn cut.
    QCOMPARE(button.text(), text);
    const QString shown = button.shownText();
    if (fits) {
        QCOMPARE(shown, text);
    } else {
        // A cut text must be a prefix of the full one followed by the ellipsis U+2026, and its
        // width must fit inside the button.
        QVERIFY2(shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1)), qPrintable(shown));
        QVERIFY(button.fontMetrics().horizontalAdvance(shown) <= button.width());
    }
    // Drawn as a plain button given the shown text.
    QToolButton plain;
    plain.setStyleSheet(sheet);
    plain.setFixedSize(174, 22);
    plain.setText(shown);
    // A plain QToolButton given shownText() must draw exactly the same image, so the only
    // difference is which text is drawn.
    QCOMPARE(button.grab().toImage(), plain.grab().toImage());
}

QTEST_MAIN(TestCustomWidgets)
void TestCustomWidgets::hiddenButtonForgetsThePointer_data()
{
    QTest::addColumn<bool>("withWindow");
    QTest::newRow("hidden by its own click") << false;
    QTest::newRow("hidden with its window") << true;
}

// The X server sends no leave to a button hidden under the pointer: it would show its hover look
// again when it comes back, wherever the pointer is by then.
void TestCustomWidgets::hiddenButtonForgetsThePointer()
{
    QFETCH(bool, withWindow);
    QWidget window;
    auto* button = new QToolButton(&window);
    HoverReset::install(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The state a click under the pointer leaves.
    button->setAttribute(Qt::WA_UnderMouse);

    // The two rows cover both ways a button disappears from under the pointer: hiding the button
    // itself, or hiding only its window.
    if (withWindow)
        window.hide();
    else
        button->hide();
    // Each row passes only when hiding clears the under-mouse state that was set by hand above.
    QVERIFY(!button->underMouse());
}

#include "TestCustomWidgets.moc"
