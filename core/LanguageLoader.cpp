/*
 * Fills the language tables from the XML files of the language folder. LoadLanguageFiles reads
 * each file of LanguageFiles, in order, into memory through the bounded reader and walks it with
 * the shared labelReader: the file's root element goes to ParseLabelsRoot, which matches each
 * child by name against elements() and hands it to ParseDialogLabels, or to SkipUnknownElement
 * when no entry matches. ParseDialogLabels gathers the texts of an element's known children into a
 * row and appends it to that element's table when the last tag is read. Errors are raised on the
 * shared reader, which ends every loop through atEnd(), and reportError logs them once per file.
 */
#include "LanguageLoader.h"

#include "Paths.h"

#include "RegularFile.h"

#include <QBuffer>
#include <algorithm>

namespace {

// One language file: its name inside the folder and the name its root element must carry.
struct LanguageFile
{
    const char* name;
    const char* root;
};

// Read in this order; the first file that cannot be opened ends the loading.
const LanguageFile LanguageFiles[] = {
    {"0-English.xml", "Total"},
    {"4-Russia.xml", "Total"},
    {"Net.xml", "Profile"},
};

// Linear search of elements() by exact name; a name absent from the table gives null, and
// ParseLabelsRoot then skips that element whole.
const LanguageLoader::Element* findElement(const QStringRef& name)
{
    const auto& all = LanguageLoader::elements();
    const auto it = std::find_if(all.begin(), all.end(),
                                 [&name](const LanguageLoader::Element& e) { return name == e.name; });
    // The pointer refers into the function-local static vector, so it stays valid for the rest of
    // the program.
    return it == all.end() ? nullptr : &*it;
}

// True when name is among the element's tags; tag order matters only to ParseDialogLabels, where
// the last tag completes a row.
bool hasTag(const LanguageLoader::Element& element, const QStringRef& name)
{
    return std::any_of(element.tags.begin(), element.tags.end(),
                       [&name](const QLatin1String& tag) { return name == tag; });
}

} // namespace

// Built once, on the first call, and shared by every loader. Each entry pairs an element name with
// the table its rows go to and the tags of one row, whose last tag completes the row. Names are
// matched exactly, so "Question" and "QuestionB" are told apart; the "English" element feeds
// CompanyInfoTable.
const std::vector<LanguageLoader::Element>& LanguageLoader::elements()
{
    // Tried in this order; the dispatch does not depend on the file.
    static const std::vector<Element> all{
        {QLatin1String("DialogChange"),
         &DialogChangeLanguageTable,
         {QLatin1String("label_2"), QLatin1String("label_3"), QLatin1String("RepairDevice"),
          QLatin1String("label"), QLatin1String("NewHong"), QLatin1String("OfflineTips1"),
          QLatin1String("OfflineTips2"), QLatin1String("NoApear"), QLatin1String("MouseIsNewTips"),
          QLatin1String("RepairTip")}},
        {QLatin1String("Light"),
         &LightLanguageTable,
         {QLatin1String("label"),          QLatin1String("LightMod"),        QLatin1String("LightMod1"),
          QLatin1String("LightMod2"),      QLatin1String("LightMod3"),       QLatin1String("LightMod4"),
          QLatin1String("LightMod5"),      QLatin1String("LightMod6"),       QLatin1String("label_2"),
          QLatin1String("label_3"),        QLatin1String("label_4"),         QLatin1String("label_5"),
          QLatin1String("StopCloseTime"),  QLatin1String("StopCloseTime1"),  QLatin1String("StopCloseTime2"),
          QLatin1String("StopCloseTime3"), QLatin1String("StopCloseTime4"),  QLatin1String("StopCloseTime5"),
          QLatin1String("StopCloseTime6"), QLatin1String("StopCloseTime7"),  QLatin1String("StopCloseTime8"),
          QLatin1String("StopCloseTime9"), QLatin1String("StopCloseTime10"), QLatin1String("label_6"),
          QLatin1String("label_8"),        QLatin1String("label_13"),        QLatin1String("label_11"),
          QLatin1String("label_10"),       QLatin1String("label_12")}},
        {QLatin1String("Macro"),
         &MacroLanguageTable,
         {QLatin1String("label"),
          QLatin1String("label_2"),
          QLatin1String("NewHong"),
          QLatin1String("DeleteHong"),
          QLatin1String("Amend"),
          QLatin1String("DeleteKey"),
          QLatin1String("StartRecord"),
          QLatin1String("StopRecord"),
          QLatin1String("AutoInsertDelay"),
          QLatin1String("DefaultDelay"),
          QLatin1String("ReUntilLoose"),
          QLatin1String("ReUntilClick"),
          QLatin1String("ReUntil"),
          QLatin1String("ReNumber"),
          QLatin1String("label_3"),
          QLatin1String("ChooseEvent1"),
          QLatin1String("ChooseEvent2"),
          QLatin1String("ChooseEvent3"),
          QLatin1String("Save"),
          QLatin1String("MacroReal"),
          QLatin1String("Key1"),
          QLatin1String("Key2"),
          QLatin1String("Key3"),
          QLatin1String("Key4"),
          QLatin1String("Key5"),
          QLatin1String("Unreadable"),
          QLatin1String("UnreadableLine"),
          QLatin1String("UnreadableFile"),
          QLatin1String("FileOverLimit"),
          QLatin1String("InsertOverLimit"),
          QLatin1String("ImportOverLimit"),
          QLatin1String("NameRefused"),
          QLatin1String("NotCreated"),
          QLatin1String("NotRenamed"),
          QLatin1String("NotDeleted"),
          QLatin1String("NotSaved"),
          QLatin1String("NotRead"),
          QLatin1String("NotExported"),
          QLatin1String("NotOpened"),
          QLatin1String("NothingToImport"),
          QLatin1String("NotImported")}},
        {QLatin1String("Sensor"),
         &SensorLanguageTable,
         {QLatin1String("label_2"),
          QLatin1String("label_3"),
          QLatin1String("label_5"),
          QLatin1String("label_11"),
          QLatin1String("label_12"),
          QLatin1String("Performance"),
          QLatin1String("label"),
          QLatin1String("label_6"),
          QLatin1String("label_7"),
          QLatin1String("PerformanceOpen"),
          QLatin1String("PerformanceOpen1"),
          QLatin1String("PerformanceOpen2"),
          QLatin1String("PerformanceOpen3"),
          QLatin1String("PerformanceOpen4"),
          QLatin1String("PerformanceOpen5"),
          QLatin1String("label_4"),
          QLatin1String("Model"),
          QLatin1String("Model1"),
          QLatin1String("Model2"),
          QLatin1String("label_14"),
          QLatin1String("label_15"),
          QLatin1String("ModeSelectDes"),
          QLatin1String("LODDes"),
          QLatin1String("FullPerformanceDes"),
          QLatin1String("MotionSyncDes"),
          QLatin1String("FixLineDes"),
          QLatin1String("RippleDes"),
          QLatin1String("FolderMissing")}},
        {QLatin1String("Buttoninterface"),
         &ButtoninterfaceLanguageTable,
         {QLatin1String("label_2"),        QLatin1String("Reset"),
          QLatin1String("ImportData"),     QLatin1String("OutputData"),
          QLatin1String("FireKey"),        QLatin1String("RightKey"),
          QLatin1String("BackKey"),        QLatin1String("StartPause"),
          QLatin1String("TopMusic"),       QLatin1String("BackMusic"),
          QLatin1String("DPI_2"),          QLatin1String("DPI_3"),
          QLatin1String("DPI_6"),          QLatin1String("DPI_8"),
          QLatin1String("DPI_5"),          QLatin1String("DPI_13"),
          QLatin1String("DPI_11"),         QLatin1String("DPI_10"),
          QLatin1String("DPI_9"),          QLatin1String("DPI_7"),
          QLatin1String("DPI_12"),         QLatin1String("DPI_4"),
          QLatin1String("Player"),         QLatin1String("StartPause_2"),
          QLatin1String("BackMusic_2"),    QLatin1String("TopMusic_2"),
          QLatin1String("Mute"),           QLatin1String("VolumeUp"),
          QLatin1String("VolumeDown"),     QLatin1String("VolumeDown_4"),
          QLatin1String("VolumeDown_5"),   QLatin1String("VolumeDown_6"),
          QLatin1String("VolumeDown_3"),   QLatin1String("VolumeDown_9"),
          QLatin1String("VolumeDown_7"),   QLatin1String("VolumeDown_10"),
          QLatin1String("VolumeDown_12"),  QLatin1String("VolumeDown_13"),
          QLatin1String("VolumeDown_11"),  QLatin1String("VolumeUp_4"),
          QLatin1String("VolumeUp_5"),     QLatin1String("VolumeUp_6"),
          QLatin1String("VolumeUp_7"),     QLatin1String("checkBox"),
          QLatin1String("VolumeUp_2"),     QLatin1String("VolumeDown_2"),
          QLatin1String("VolumeUp_8"),     QLatin1String("VolumeUp_14"),
          QLatin1String("VolumeDown_14"),  QLatin1String("Macro_"),
          QLatin1String("Config"),         QLatin1String("S1"),
          QLatin1String("VolumeDown_8"),   QLatin1String("NoConfiguration"),
          QLatin1String("ConfigNotSaved"), QLatin1String("ConfigNotSavedWhy"),
          QLatin1String("FolderMissing")}},
        {QLatin1String("Progress"),
         &ProgressLanguageTable,
         {QLatin1String("UpdateNotMove"), QLatin1String("UpDateSuccess"), QLatin1String("UpDateFail")}},
        {QLatin1String("UpDataParam"),
         &UpDataParamLanguageTable,
         {QLatin1String("label"), QLatin1String("label_1")}},
        {QLatin1String("QuestionB"), &QuestionBLanguageTable, {QLatin1String("label")}},
        {QLatin1String("Question"),
         &QuestionLanguageTable,
         {QLatin1String("label"), QLatin1String("label_2"), QLatin1String("NewHong"),
          QLatin1String("NewHong_2")}},
        {QLatin1String("MouseOffLine"),
         &MouseOffLineLanguageTable,
         {QLatin1String("label"), QLatin1String("Timeout"), QLatin1String("Refused"),
          QLatin1String("SnapshotFailed")}},
        {QLatin1String("Match"),
         &MatchLanguageTable,
         {QLatin1String("label"), QLatin1String("textEdit"), QLatin1String("MatchButton"),
          QLatin1String("Matching"), QLatin1String("MatchFail"), QLatin1String("MatchSuccess")}},
        {QLatin1String("AutoRepair"),
         &AutoRepairLanguageTable,
         {QLatin1String("ToolText"), QLatin1String("Cancel"), QLatin1String("NoDevice"),
          QLatin1String("SameDevice"), QLatin1String("NewHong_2"), QLatin1String("NoRecieve"),
          QLatin1String("NoUSB"), QLatin1String("Error"), QLatin1String("FileError"), QLatin1String("Error2"),
          QLatin1String("MultiMouse"), QLatin1String("MultiDongle"), QLatin1String("ReadyUpdate"),
          QLatin1String("RecordNotSaved")}},
        {QLatin1String("SameMacro"), &SameMacroLanguageTable, {QLatin1String("label")}},
        {QLatin1String("RePair"), &RePairLanguageTable, {QLatin1String("label")}},
        {QLatin1String("MakeMacro"), &MakeMacroLanguageTable, {QLatin1String("label")}},
        {QLatin1String("ButtonOnly"), &ButtonOnlyLanguageTable, {QLatin1String("label")}},
        {QLatin1String("Limit"), &LimitLanguageTable, {QLatin1String("label")}},
        {QLatin1String("MaxThree"), &MaxThreeLanguageTable, {QLatin1String("label")}},
        {QLatin1String("groupKey"), &GroupKeyLanguageTable, {QLatin1String("label")}},
        {QLatin1String("FireKey"),
         &FireKeyLanguageTable,
         {QLatin1String("label"), QLatin1String("label_2"), QLatin1String("label_3")}},
        {QLatin1String("DeleteConfirm"), &DeleteConfirmLanguageTable, {QLatin1String("label")}},
        {QLatin1String("EXEIsRun"),
         &EXEIsRunLanguageTable,
         {QLatin1String("label"), QLatin1String("label_2"), QLatin1String("NewHong"),
          QLatin1String("PleaseStop"), QLatin1String("LockFile"), QLatin1String("NoFolder"),
          QLatin1String("NotLockFile"), QLatin1String("StaleLock")}},
        {QLatin1String("ContainReset"), &ContainResetLanguageTable, {QLatin1String("label")}},
        {QLatin1String("AddKey"), &AddKeyLanguageTable, {QLatin1String("label")}},
        {QLatin1String("AddDelayTime"), &AddDelayTimeLanguageTable, {QLatin1String("label")}},
        {QLatin1String("DialogMain"),
         &DialogMainLanguageTable,
         {QLatin1String("MainForm"), QLatin1String("Exit"), QLatin1String("UpdateRunning"),
          QLatin1String("SettingsNotSaved"), QLatin1String("FileRefused"), QLatin1String("FileUnparsed")}},
        {QLatin1String("FormSetting"),
         &FormSettingLanguageTable,
         {QLatin1String("label"),           QLatin1String("label_2"),
          QLatin1String("label_3"),         QLatin1String("label_4"),
          QLatin1String("label_6"),         QLatin1String("label_8"),
          QLatin1String("pushButton_2"),    QLatin1String("Receive"),
          QLatin1String("Mouse"),           QLatin1String("label_9"),
          QLatin1String("label_10"),        QLatin1String("pushButton"),
          QLatin1String("label_11"),        QLatin1String("textEdit"),
          QLatin1String("WiredMode"),       QLatin1String("NoDevice"),
          QLatin1String("NewLabel"),        QLatin1String("SameDevice"),
          QLatin1String("VerNew"),          QLatin1String("label_14"),
          QLatin1String("textEdit_2"),      QLatin1String("textEdit_3"),
          QLatin1String("textEdit_4"),      QLatin1String("NoRecieve"),
          QLatin1String("NoUSB"),           QLatin1String("Error"),
          QLatin1String("MultiMouse"),      QLatin1String("MultiDongle"),
          QLatin1String("StopCloseTime"),   QLatin1String("StopCloseTime1"),
          QLatin1String("StopCloseTime2"),  QLatin1String("StopCloseTime3"),
          QLatin1String("StopCloseTime4"),  QLatin1String("StopCloseTime5"),
          QLatin1String("StopCloseTime6"),  QLatin1String("StopCloseTime7"),
          QLatin1String("StopCloseTime8"),  QLatin1String("StopCloseTime9"),
          QLatin1String("StopCloseTime10"), QLatin1String("label_12"),
          QLatin1String("label_13"),        QLatin1String("RecieveInfo"),
          QLatin1String("ScreenInfo"),      QLatin1String("LihghtMode"),
          QLatin1String("AutoStartFailed")}},
        {QLatin1String("InportFail"),
         &InportFailLanguageTable,
         {QLatin1String("label"), QLatin1String("label_1")}},
        {QLatin1String("NewVer"), &NewVerLanguageTable, {QLatin1String("label"), QLatin1String("NoApear")}},
        {QLatin1String("LessThree"), &LessThreeLanguageTable, {QLatin1String("label")}},
        {QLatin1String("ScreenInfo"),
         &ScreenInfoLanguageTable,
         {QLatin1String("label"),     QLatin1String("label_2"),    QLatin1String("label_3"),
          QLatin1String("Input"),     QLatin1String("Output"),     QLatin1String("Light"),
          QLatin1String("LightMod"),  QLatin1String("LightMod1"),  QLatin1String("LightMod2"),
          QLatin1String("LightMod3"), QLatin1String("LightMod4"),  QLatin1String("LightMod5"),
          QLatin1String("LightMod6"), QLatin1String("Bri"),        QLatin1String("Speed"),
          QLatin1String("ColorPre"),  QLatin1String("LightColor"), QLatin1String("SetColor"),
          QLatin1String("R"),         QLatin1String("G"),          QLatin1String("B")}},
        {QLatin1String("English"),
         &CompanyInfoTable,
         {QLatin1String("CompanyName"), QLatin1String("CompanyNameCn"), QLatin1String("CompanyWebcn"),
          QLatin1String("CompanyWeben")}},
    };
    return all;
}

// An empty languageFolder means the Language folder under platform::appDir(); any other text is
// used as given, and since paths add a slash of their own it should not end in one.
LanguageLoader::LanguageLoader(const QString& languageFolder)
    : folder(languageFolder.isEmpty() ? platform::appDir() + QStringLiteral("/Language") : languageFolder)
{
}

void LanguageLoader::LoadLanguageFiles()
{
    // Every file feeds the same tables, so an element met again in a later file adds further rows
    // to its table.
    for (const LanguageFile& languageFile : LanguageFiles) {
        // Example: folder "/opt/app/Language" gives "/opt/app/Language/Net.xml" for the third
        // file.
        const QString path = folder + QLatin1Char('/') + QLatin1String(languageFile.name);
        QByteArray bytes;
        // The whole file is read into memory first, capped at platform::MaxLanguageFileBytes, so
        // the XML reader never works on the file itself. A failure returns at once: rows from
        // earlier files stay in their tables, and later files are not read.
        if (!platform::readRegularFile(path, platform::MaxLanguageFileBytes, &bytes)) {
            qWarning("Language files: cannot open %s; later files are not read", qPrintable(path));
            return;
        }
        QBuffer file(&bytes);
        // Text mode turns CRLF line ends into LF as the reader pulls bytes from the buffer.
        file.open(QIODevice::ReadOnly | QIODevice::Text);
        // The reader is shared with the parse methods and reused for each file; setDevice puts it
        // back in its initial state, which clears the previous file's error.
        labelReader.setDevice(&file);
        // Reads the first token, so that the loop tests a real one.
        labelReader.readNext();
        // Each pass advances the reader or raises an error, and after an error atEnd() is true, so
        // the loop ends at the document's end or on the first error.
        while (!labelReader.atEnd()) {
            if (!labelReader.isStartElement()) {
                labelReader.readNext();
                continue;
            }
            // Any top-level element with another name, before or after the root, stops the file
            // with an error; a Net.xml whose root is Total is rejected this way.
            if (labelReader.name() == QLatin1String(languageFile.root))
                ParseLabelsRoot();
            else
                labelReader.raiseError(QStringLiteral("Not a labels file"));
        }
        // At most one warning per file; an XML error does not stop the loading, only a file that
        // cannot be read does.
        reportError(path);
        // The buffer is local to this pass, so the reader lets go of it before it is destroyed.
        labelReader.setDevice(nullptr);
    }
}

// Entered with the reader on the root's start element and left past its end element; children are
// dispatched one at a time, each consumed through its own end tag.
void LanguageLoader::ParseLabelsRoot()
{
    labelReader.readNext();
    while (!labelReader.atEnd()) {
        // An end element met at this level is the root's own, since each child is consumed through
        // its end tag before control returns here.
        if (labelReader.isEndElement()) {
            labelReader.readNext();
            return;
        }
        // Text, comments and whitespace between children are stepped over.
        if (!labelReader.isStartElement()) {
            labelReader.readNext();
            continue;
        }
        // Children are matched by name, so their order in the file is free, and an element that
        // appears more than once feeds its table each time.
        const Element* element = findElement(labelReader.name());
        if (element)
            ParseDialogLabels(*element);
        else
            SkipUnknownElement();
    }
}

// Works one level below ParseLabelsRoot: entered on the element's start tag and left past its end
// tag. Texts join the row in the file's order, not in the order of the element's tags.
void LanguageLoader::ParseDialogLabels(const Element& element)
{
    labelReader.readNext();
    QStringList row;
    while (!labelReader.atEnd()) {
        if (labelReader.isEndElement()) {
            labelReader.readNext();
            return;
        }
        if (!labelReader.isStartElement()) {
            labelReader.readNext();
            continue;
        }
        // An unknown child is consumed whole, with anything nested in it, so that its end tag is
        // not taken for this element's own.
        if (!hasTag(element, labelReader.name())) {
            SkipUnknownElement();
            continue;
        }
        // Taken before readElementText moves the reader on. Example: in a Progress element
        // UpDateFail is the last tag, so once the texts of UpdateNotMove, UpDateSuccess and
        // UpDateFail are read, that row of three goes to ProgressLanguageTable.
        const bool closing = labelReader.name() == element.tags.back();
        // Markup inside the child stops the file with an error; the text read so far still counts.
        row.append(labelReader.readElementText());
        // Only the last tag completes the row; an element whose last tag never appears adds no
        // row.
        if (closing)
            element.table->appendRow(row);
        // readElementText leaves the reader on the child's end element; stepping past it keeps
        // that tag from ending this element. After an error the reader is on no end element, and
        // atEnd() ends the loop.
        if (labelReader.isEndElement())
            labelReader.readNext();
    }
}

// Entered on the start tag of the element to skip and left past its matching end tag. Example: for
// <a><b/></a>, depth is 1 at a, 2 at b's start, 1 at b's end and 0 at a's end, where it returns.
void LanguageLoader::SkipUnknownElement()
{
    // Iterative rather than recursive, so that deep nesting cannot exhaust the stack.
    int depth = 1;
    labelReader.readNext();
    // On a truncated file the reader reaches its end with depth still above zero, and the reader's
    // own error is left for reportError.
    while (!labelReader.atEnd()) {
        if (labelReader.isEndElement()) {
            labelReader.readNext();
            if (--depth == 0)
                return;
            continue;
        }
        if (labelReader.isStartElement())
            ++depth;
        labelReader.readNext();
    }
}

// Silent when the reader saw no error; otherwise it logs the line where the reader stopped, which
// covers errors raised here such as "Not a labels file".
void LanguageLoader::reportError(const QString& file)
{
    if (labelReader.error() == QXmlStreamReader::NoError)
        return;
    // lineNumber() is a qint64, hence the %lld conversion.
    qWarning("Language file %s, line %lld: %s", qPrintable(file), labelReader.lineNumber(),
             qPrintable(labelReader.errorString()));
}
