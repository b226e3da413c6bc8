/*
 * Builds the dialog that explains the receiver light's three modes. The constructor styles every
 * part from the FormSetting picture folder and the label colour, and puts the three mode check
 * boxes into one exclusive group. Receiver-light reports from PostMsg::SigRGBValue reach
 * SlotRGBValue, which reveals the parts and marks the reported mode only for a wireless receiver
 * of type 1 whose model lists a light. SlotAllLanguage fills the heading and the three
 * descriptions from the settings page's language table. Closing emits SigButtonCheck before the
 * dialog closes.
 */
#include "LedInfo.h"
#include "ui_LedInfo.h"

#include "BlockingEmit.h"
#include "ConfigStore.h"
#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "SessionState.h"

#include <QButtonGroup>

namespace {

// The receiver type whose light the library reads and sets.
constexpr uint8_t LightReceiverType = 1;
// Drive<n>/Adveanced item 1: the receiver light; "-1" when the model has none.
constexpr int ReceiverLightItem = 1;
// Entries of the settings page's element.
constexpr int HeadingEntry = 19;
// The three mode descriptions use entries 20, 21 and 22, in the order textEdit_2, textEdit_3,
// textEdit_4, because SlotAllLanguage adds 0 to 2 to this value.
constexpr int FirstModeEntry = 20;

} // namespace

LedInfo::LedInfo(QWidget* parent) : QDialog(parent), ui(new Ui::LedInfo)
{
    ui->setupUi(this);
    PictureFolder = platform::appDir() + QStringLiteral("/Picture/FormSetting/");
    NoticeFrame::applyWindowFlags(this);

    const QString pic = PictureFolder;
    const QString text = NoticeFrame::colour(QStringLiteral("LabelColor"));
    ui->LedInfoFrame->setStyleSheet(
        QStringLiteral("#LedInfoFrame{border:none;background-image:url(%1Back.png);"
                       "background-position:center;background-repeat:no-repeat;}")
            .arg(pic));
    ui->TitleButton_7->setStyleSheet(
        QStringLiteral("#TitleButton_7{border-image:url(%1Title.png);}").arg(pic));
    ui->label_14->setStyleSheet(QStringLiteral("QLabel{color: rgb(%1);}").arg(text));
    // %2 appears twice, so arg(text, pic) puts the colour into %1 and the picture folder into both
    // image urls.
    const QString box = QStringLiteral("QCheckBox{color: rgb(%1);}"
                                       "QCheckBox::indicator:checked{image:url(%2CheckBoxCheck.png);}"
                                       "QCheckBox::indicator:unchecked{image:url(%2CheckBox2.png);}")
                            .arg(text, pic);
    // Each selector is built from the widget's own object name, so one template styles all three
    // boxes with the same transparent background and text colour.
    for (QTextEdit* description : {ui->textEdit_2, ui->textEdit_3, ui->textEdit_4})
        description->setStyleSheet(
            QStringLiteral("#%1{border:transparent;background:transparent;color: rgb(%2);}")
                .arg(description->objectName(), text));
    ui->CloseButton->setStyleSheet(
        QStringLiteral("QToolButton{border:none;background-image:url(%1Close.png);"
                       "background-position:center;background-repeat:no-repeat;}"
                       "QToolButton:hover{background-image:url(%1CloseHover.png);}"
                       "QToolButton:pressed{background-image:url(%1CloseClick.png);}")
            .arg(pic));

    Group = new QButtonGroup(this);
    // Exclusive, so checking one mode box in SlotRGBValue unchecks the other two and at most one
    // mode stays marked.
    Group->setExclusive(true);
    for (QCheckBox* mark : {ui->ReUntil, ui->ReUntil_2, ui->ReUntil_3}) {
        mark->setStyleSheet(box);
        Group->addButton(mark);
    }

    // The lambda receives the pointer by const reference and passes it on unchanged. SlotRGBValue
    // opens a BlockingSlotScope for this connection.
    ConnectBlocking(&PostMsg::SigRGBValue, this, [this](DongleRGB* const& rgb) { SlotRGBValue(rgb); });
    NoticeFrame::scaleFonts(this);
}

LedInfo::~LedInfo()
{
    delete ui;
}

void LedInfo::SlotRGBValue(DongleRGB* rgb)
{
    // The scope lives until the slot returns, including the early returns below.
    BlockingSlotScope scope;
    if (!rgb)
        return;
    // All the checks below read this one local DeviceAllInfo.
    const DeviceAllInfo device = CurrentDevice.copy();
    // A model with no such item gets the default "-1", so it counts as having no receiver light.
    const QString light =
        ConfigStore::instance()->item(ConfigStore::modelSection(device.ModelIndex),
                                      QStringLiteral("Adveanced"), ReceiverLightItem, QStringLiteral("-1"));
    // A wired device, another device type or a model without a light returns here, and the parts
    // keep whatever visibility they already had.
    if (light == QLatin1String("-1") || device.Wired || device.DeviceType != LightReceiverType)
        return;
    for (QWidget* part :
         std::initializer_list<QWidget*>{ui->TitleButton_7, ui->label_14, ui->ReUntil, ui->ReUntil_2,
                                         ui->ReUntil_3, ui->textEdit_2, ui->textEdit_3, ui->textEdit_4})
        part->setVisible(true);
    // Modes 1 to 3 select a box. For example, mode 2 checks ReUntil_2 and the group clears the
    // others. Any other mode leaves the previous mark in place.
    switch (rgb->mode) {
    case 1:
        ui->ReUntil->setChecked(true);
        break;
    case 2:
        ui->ReUntil_2->setChecked(true);
        break;
    case 3:
        ui->ReUntil_3->setChecked(true);
        break;
    default:
        break;
    }
}

void LedInfo::SlotAllLanguage(int index)
{
    const LanguageTable& table = FormSettingLanguageTable;
    NoticeFrame::setText(ui->label_14, table, index, HeadingEntry);
    QTextEdit* descriptions[] = {ui->textEdit_2, ui->textEdit_3, ui->textEdit_4};
    for (int i = 0; i < 3; ++i) {
        const QString text = table.text(index, FirstModeEntry + i);
        // An empty entry keeps the text already shown, so a language that lacks a description does
        // not blank the box.
        if (!text.isEmpty())
            descriptions[i]->setText(text);
    }
}

void LedInfo::on_CloseButton_clicked()
{
    emit PostMsg::instance()->SigButtonCheck();
    close();
}
