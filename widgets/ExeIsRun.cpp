#include "ExeIsRun.h"
#include "ui_ExeIsRun.h"

#include "LanguageTable.h"
#include "NoticeFrame.h"
#include "Paths.h"
#include "PostMsg.h"
#include "RegularFile.h"

#include <QDebug>
#include <QHash>
#include <algorithm>

namespace {

// Shown when no language file supplies a text, so a missing or damaged file still leaves a
// meaningful notice instead of a stray placeholder or an empty label.
const char* const FallbackLabel = "The program is already running.";
const char* const FallbackButton = "OK";
const char* const FallbackLabel2 = "Please select a macro first.";
const char* const FallbackPleaseStop = "Please stop the recording first.";
const char* const FallbackLockFile = "Lock file from another computer: %1";

// The lines a little apart: at the font's own spacing an underscore (a file name's) sits on the
// letters of the line below.
constexpr int LineHeightPercent = 125;

// The label's rich text for plain text: escaped, its line ends kept, and a path free to break
// after any of its slashes (a zero-width space there), not only at spaces.
QString labelHtml(const QString& text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('/'), QStringLiteral("/&#8203;"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
        .arg(QString::number(LineHeightPercent), html);
}

} // namespace

ExeIsRun::ExeIsRun(QWidget* parent) : QDialog(parent), ui(new Ui::ExeIsRun)
{
    ui->setupUi(this);
    ui->label->setTextFormat(Qt::RichText);
    setLabel(tr(FallbackLabel));
    ui->NewHong->setText(tr(FallbackButton));
    Label2Text = tr(FallbackLabel2);
    PleaseStopText = tr(FallbackPleaseStop);
    LockFileText = tr(FallbackLockFile);
    connect(PostMsg::instance(), &PostMsg::SigChangeLanguage, this, &ExeIsRun::SlotChangeLanguage);

    PictureFolder = NoticeFrame::pictureFolder();
    NoticeFrame::Parts parts;
    parts.frame = ui->DeleteConfirmA;
    parts.label = ui->label;
    parts.closeButton = ui->CloseButton;
    parts.textButtons = {ui->NewHong};
    NoticeFrame::decorate(this, parts);
    ui->DeleteConfirmA->setStyleSheet(NoticeFrame::growingFrameStyle(ui->DeleteConfirmA->objectName()));
    NoticeFrame::confirmOnEnter(ui->NewHong);
    // The form's label spans the whole frame: its lines keep clear of the frame's sides.
    ui->label->setContentsMargins(NoticeFrame::TextMargin, 0, NoticeFrame::TextMargin, 0);
    FormHeight = height();
    FormLabelHeight = ui->label->height();
    FormButtonY = ui->NewHong->y();

    SlotChangeLanguage(StoredLanguageRow());
    NoticeFrame::scaleFonts(this);
}

ExeIsRun::~ExeIsRun()
{
    delete ui;
}

void ExeIsRun::ShowLabel2Text()
{
    ShowText(Label2Text);
}

void ExeIsRun::ShowPleaseStopText()
{
    ShowText(PleaseStopText);
}

void ExeIsRun::ShowLockFileText(const QString& lockFile)
{
    ShowText(labelText() + QLatin1Char('\n') + QString(LockFileText).replace("%1", lockFile));
}

void ExeIsRun::ShowText(const QString& text)
{
    setLabel(text);
    fitText();
}

void ExeIsRun::setLabel(const QString& text)
{
    LabelText = text;
    ui->label->setText(labelHtml(text));
}

void ExeIsRun::fitText()
{
    const int extra = std::max(0, ui->label->heightForWidth(ui->label->width()) - FormLabelHeight);
    setFixedHeight(FormHeight + extra);
    ui->DeleteConfirmA->resize(ui->DeleteConfirmA->width(), FormHeight + extra);
    ui->label->resize(ui->label->width(), FormLabelHeight + extra);
    ui->NewHong->move(ui->NewHong->x(), FormButtonY + extra);
}

void ExeIsRun::tell(const QString& text, const QWidget* anchor, int dx, int dy)
{
    ExeIsRun notice;
    notice.ShowText(text);
    if (anchor)
        NoticeFrame::placeOver(&notice, anchor, dx, dy);
    notice.exec();
}

QString ExeIsRun::languageFileFor(int index)
{
    static const QHash<int, QString> files = {
        {0, QStringLiteral("/Language/0-English.xml")},  {1, QStringLiteral("/Language/4-Russia.xml")},
        {2, QStringLiteral("/Language/2-繁体中文.xml")}, {3, QStringLiteral("/Language/3-Korea.xml")},
        {4, QStringLiteral("/Language/4-Russia.xml")},   {5, QStringLiteral("/Language/5-Japanese.xml")},
    };
    return files.value(index, files.value(0));
}

void ExeIsRun::on_NewHong_clicked()
{
    close();
}

void ExeIsRun::on_CloseButton_clicked()
{
    close();
}

void ExeIsRun::SlotChangeLanguage(int index)
{
    // Through the bounded reader: a pipe in the language file's place would hang the start for good.
    const QString path = platform::appDir() + languageFileFor(index);
    QByteArray bytes;
    if (!platform::readRegularFile(path, platform::MaxLanguageFileBytes, &bytes)) {
        qDebug() << "ExeIsRun: cannot read" << path;
        return;
    }
    readLanguageFile(bytes);
}

void ExeIsRun::readLanguageFile(const QByteArray& bytes)
{
    labelReader.clear();
    labelReader.addData(bytes);
    while (!labelReader.atEnd()) {
        labelReader.readNext();
        if (!labelReader.isStartElement())
            continue;
        if (labelReader.name() == QLatin1String("Total"))
            readTotal();
        else
            labelReader.raiseError(tr("Not a labels file"));
    }
    if (labelReader.hasError())
        qDebug() << "ExeIsRun: language file:" << labelReader.errorString();
    labelReader.clear();
}

void ExeIsRun::readTotal()
{
    while (labelReader.readNextStartElement()) {
        if (labelReader.name() == QLatin1String("EXEIsRun"))
            readExeIsRunElement();
        else
            labelReader.skipCurrentElement();
    }
}

void ExeIsRun::readExeIsRunElement()
{
    enum class Entry
    {
        Label,
        Button,
        Label2,
        PleaseStop,
        LockFile
    };
    static const QHash<QString, Entry> entries = {
        {QStringLiteral("label"), Entry::Label},       {QStringLiteral("NewHong"), Entry::Button},
        {QStringLiteral("label_2"), Entry::Label2},    {QStringLiteral("PleaseStop"), Entry::PleaseStop},
        {QStringLiteral("LockFile"), Entry::LockFile},
    };
    while (labelReader.readNextStartElement()) {
        const auto entry = entries.constFind(labelReader.name().toString());
        if (entry == entries.constEnd()) {
            labelReader.skipCurrentElement();
            continue;
        }
        const QString text = labelReader.readElementText();
        if (labelReader.hasError())
            return;
        if (text.isEmpty())
            continue;
        switch (*entry) {
        case Entry::Label:
            setLabel(text);
            break;
        case Entry::Button:
            ui->NewHong->setText(text);
            break;
        case Entry::Label2:
            Label2Text = text;
            break;
        case Entry::PleaseStop:
            PleaseStopText = text;
            break;
        case Entry::LockFile:
            LockFileText = text;
            break;
        }
    }
}

QString ExeIsRun::labelText() const
{
    return LabelText;
}
