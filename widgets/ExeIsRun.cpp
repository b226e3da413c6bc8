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
const char* const FallbackNoFolder = "Cannot start: %1 cannot be written.";
const char* const FallbackNotLockFile = "Cannot start: %1 is not a lock file.";
const char* const FallbackStaleLock = "Cannot start: the stale lock file %1 cannot be removed: %2.";

// The lines a little apart: at the font's own spacing an underscore (a file name's) sits on the
// letters of the line below.
constexpr int LineHeightPercent = 125;

constexpr QChar BreakHere(0x200B);   // a zero-width space
constexpr QChar NoBreakHere(0x2060); // a word joiner

// piece, free to break between any two characters when it is wider than a line.
QString breakableAnywhere(const QString& piece, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(piece) <= width)
        return piece;
    QString broken;
    for (int i = 0; i < piece.size(); ++i) {
        broken += piece.at(i);
        if (i + 1 < piece.size() && !piece.at(i).isHighSurrogate() && piece.at(i) != NoBreakHere &&
            piece.at(i + 1) != NoBreakHere)
            broken += BreakHere;
    }
    return broken;
}

// The label's rich text for plain text: escaped, its line ends kept, and no word wider than a line
// of width: a path breaks after any of its slashes but the leading one, and a part of it still too
// wide anywhere. No character is lost past the label's edge.
QString labelHtml(const QString& text, const QFontMetrics& metrics, int width)
{
    QString breakable;
    QString piece;
    const auto endPiece = [&]() {
        breakable += breakableAnywhere(piece, metrics, width);
        piece.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            endPiece();
            breakable += c;
            continue;
        }
        piece += c;
        if (c != QLatin1Char('/'))
            continue;
        // The line breaker would break after a word's leading slash too.
        if (i == 0 || text.at(i - 1).isSpace()) {
            piece += NoBreakHere;
            continue;
        }
        endPiece();
        breakable += BreakHere;
    }
    endPiece();
    QString html = breakable.toHtmlEscaped();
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
    NoFolderText = tr(FallbackNoFolder);
    NotLockFileText = tr(FallbackNotLockFile);
    StaleLockText = tr(FallbackStaleLock);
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
    NoticeFrame::keepUsable(this);
    // The form's label spans the whole frame: its lines keep clear of the frame's sides.
    ui->label->setContentsMargins(NoticeFrame::TextMargin, 0, NoticeFrame::TextMargin, 0);
    FormHeight = height();
    FormLabelHeight = ui->label->height();
    FormButtonY = ui->NewHong->y();

    SlotChangeLanguage(StoredLanguageRow());
    NoticeFrame::scaleFonts(this);
    // The lines break for the scaled font.
    setLabel(LabelText);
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

QString ExeIsRun::refusalText(StartRefusal kind) const
{
    switch (kind) {
    case StartRefusal::NoFolder:
        return NoFolderText;
    case StartRefusal::NotLockFile:
        return NotLockFileText;
    case StartRefusal::StaleLock:
        return StaleLockText;
    }
    return QString();
}

void ExeIsRun::ShowText(const QString& text)
{
    setLabel(text);
    fitText();
}

void ExeIsRun::setLabel(const QString& text)
{
    LabelText = text;
    ui->label->setText(labelHtml(text, ui->label->fontMetrics(), ui->label->contentsRect().width()));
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
        LockFile,
        NoFolder,
        NotLockFile,
        StaleLock
    };
    static const QHash<QString, Entry> entries = {
        {QStringLiteral("label"), Entry::Label},
        {QStringLiteral("NewHong"), Entry::Button},
        {QStringLiteral("label_2"), Entry::Label2},
        {QStringLiteral("PleaseStop"), Entry::PleaseStop},
        {QStringLiteral("LockFile"), Entry::LockFile},
        {QStringLiteral("NoFolder"), Entry::NoFolder},
        {QStringLiteral("NotLockFile"), Entry::NotLockFile},
        {QStringLiteral("StaleLock"), Entry::StaleLock},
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
        case Entry::NoFolder:
            NoFolderText = text;
            break;
        case Entry::NotLockFile:
            NotLockFileText = text;
            break;
        case Entry::StaleLock:
            StaleLockText = text;
            break;
        }
    }
}

QString ExeIsRun::labelText() const
{
    return LabelText;
}
