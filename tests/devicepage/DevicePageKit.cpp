/*
 * Fixture helpers for the device-page and pairing tests, built on testsupport. resetWindows clears
 * the flags of the page, pairing and update code after resetSession; resetAll first makes fresh
 * user folders and loads the shipped language tables when they are empty; resetPairing first drops
 * the USB-change callback and then shortens the emulator's pairing timing. preparePairingFolders
 * builds a two-model application folder once and keeps it in a file-level pointer, which
 * pairingAppFolder returns and which must exist before pairingAppFolder is called.
 */
#include "DevicePageKit.h"

#include "BrennicControl.h"
#include "FirmwareUpdateState.h"
#include "LanguageTable.h"
#include "Match.h"
#include "SessionState.h"
#include "TestSupport.h"
#include "UpDataParam.h"

#include <memory>

namespace devicepagetest {

const QStringList PageSignals{"SigSetver",           "SigMouseIndex",  "SigSelectMouseInfo", "SigLabelTextB",
                              "SigChangeMainDialog", "SigAllLanguage", "SigLanguageSameB",   "SigChangeSize"};

namespace {

// Owns the folder until preparePairingFolders replaces it; null until then.
std::unique_ptr<testsupport::AppFolder> pairingFolder;

testsupport::Catalogue pairingCatalogue()
{
    auto catalogue = testsupport::Catalogue::withTestIds();
    catalogue.set("Option", "LabelColor", "230,232,238")
        .set("Option", "ButtonColor", "232,234,238")
        .set("Option", "DeviceTotal", "2");
    // Drive1 lists a mouse and four receivers with eight DPI levels; Drive2 lists one mouse and
    // one receiver with five.
    catalogue.set("Drive1", "MID", "17")
        .encoded("Drive1", "MM", {"VK-M1"})
        .encoded("Drive1", "DM", {"VK-D1"})
        .encoded("Drive1", "D2M", {"VK-D2"})
        .encoded("Drive1", "D4M", {"VK-D4"})
        .encoded("Drive1", "D8M", {"VK-D8"})
        .encoded("Drive1", "Sensor", {"3395"})
        .set("Drive1", "DPIMaxGrade", "8");
    catalogue.set("Drive2", "MID", "18")
        .encoded("Drive2", "MM", {"TN-M2"})
        .encoded("Drive2", "D4M", {"TN-D4"})
        .encoded("Drive2", "Sensor", {"3950"})
        .set("Drive2", "DPIMaxGrade", "5");
    // Beyond DeviceTotal, so never listed: a sensor name longer than the export file's field.
    catalogue.encoded("Drive3", "Sensor", {"PAW3395DM-SX14"}).set("Drive3", "DPIMaxGrade", "8");
    return catalogue;
}

void fillLanguageTables()
{
    MatchLanguageTable.clear();
    // One English row per table, row 0, matching CurrentLanguage 0.
    MatchLanguageTable.appendRow({"Pairing works only in wireless mode", "Put the mouse into pairing mode.",
                                  "Pair", "Pairing", "Pairing failed", "Paired"});
    UpDataParamLanguageTable.clear();
    UpDataParamLanguageTable.appendRow({"Reading the device settings", "Applying the imported settings"});
}

} // namespace

void resetWindows(const QByteArray& scenario)
{
    testsupport::resetSession(scenario);
    PairFromDevicePage = false;
    PairingActive = false;
    SessionSuspended = false;
    PairResult = 0;
    ImportInProgress = 0;
    UpdateBusy = 0;
    DongleFirmwareNewer = false;
    // No worker thread, so the windows run without a session object.
    WorkerThread = nullptr;
}

void resetAll(const QByteArray& scenario)
{
    testsupport::freshUserFolders();
    // Loads the shipped tables only while the page table is still empty, so they are loaded once
    // per process.
    if (DialogChangeLanguageTable.rowCount() == 0)
        testsupport::loadShippedLanguages();
    CurrentLanguage = 0;
    resetWindows(scenario);
}

void preparePairingFolders()
{
    testsupport::logOtherThreadsOnGuiThread();
    testsupport::freshUserFolders();
    pairingFolder.reset(new testsupport::AppFolder);
    pairingFolder->writeCatalogue(pairingCatalogue());
    pairingFolder->copyPictures({"WarningDialog", "Setting"});
    fillLanguageTables();
    CurrentLanguage = 0;
}

testsupport::AppFolder& pairingAppFolder()
{
    // Stops the test run at once if called before preparePairingFolders.
    if (!pairingFolder)
        qFatal("preparePairingFolders first");
    return *pairingFolder;
}

void resetPairing(const QByteArray& scenario)
{
    StopUsbChanged();
    resetWindows(scenario);
    brennic::control::Timing timing;
    // Pairing outcomes arrive after 150 ms and a silent receiver is given up after 600 ms, keeping
    // each test short.
    timing.pairDelayMs = 150;
    timing.pairTimeoutMs = 600;
    brennic::control::setTiming(timing);
}

} // namespace devicepagetest
