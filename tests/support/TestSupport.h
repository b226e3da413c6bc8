#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

// The fixture every test shares, namespace testsupport. One header per concern; a test includes
// this one. Kits of one test folder (tests/device/DeviceTestKit.h, ...) add only what is theirs.
#include "AppFolder.h"     // an application folder of the test's own
#include "CallLog.h"       // queries of the device library's call log
#include "Catalogue.h"     // test catalogues (Config.ini)
#include "Children.h"      // named child widgets
#include "Fifo.h"          // readers that must not block on a named pipe
#include "FileSizeLimit.h" // real short writes
#include "FirmwareImage.h" // firmware image files
#include "HubRecorder.h"   // what went through the PostMsg hub
#include "Images.h"        // configuration images and the pictures widgets show
#include "Messages.h"      // messages of other threads logged on the GUI thread
#include "Modals.h"        // answering modal dialogs
#include "PageStandIn.h"   // the pages, where the session runs without them
#include "PlainUser.h"     // a real "permission denied" under root too
#include "ProgramEnd.h"    // the test program ends through the library's shutdown
#include "Scenario.h"      // emulated worlds
#include "Session.h"       // the device session at rest, listing and opening a device
#include "TestFolders.h"   // per-user folders, the shipped application folder, files

#endif
