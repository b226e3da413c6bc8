#ifndef SHELL_H
#define SHELL_H

#include <QString>
#include <atomic>
#include <functional>

class QWidget;

// Shell flags shared by the windows and the session.
// Atomic: the device library's thread reads and writes some of them.
extern std::atomic<bool> UiReady;
extern std::atomic<int> DeviceSessionActive;
extern std::atomic<bool> SessionRestartRequested;

// Process events for ms milliseconds, keeping the GUI alive.
void WaitWithEvents(int ms);
// Tests only: replaces what WaitWithEvents does (a test that steps time delivers the pending events
// instead of waiting); an empty function restores the wait on the clock.
void SetWaitWithEvents(std::function<void(int ms)> wait);
// Multiply the point size of widget's font and of every descendant's by factor.
void ScaleWidgetFonts(QWidget* widget, double factor);
// The factor every window scales its fonts by: 96 over the screen's logical DPI.
double FontScaleFactor();
// Remove files older than seven whole days from folder (sub-folders are left alone).
void DeleteOldFiles(QString folder);
// Make crash dumps of this process go to <user>/Exception.
void InstallCrashHandler();
// Remove the temporaries a killed run left in the user's folders, the configuration folder and the
// autostart folder (the writer's and the settings files' scratch copies, named by
// platform::temporaryFileTemplate; nothing else). Run while this instance holds the single-instance
// lock, so that no write of ours is under way.
void RemoveStaleTemporaries();

// Start-up steps that run before the application object exists.
// Create the missing folders of <user> and an empty Macro.ini.
void PrepareUserFolders();
// Set "QT_SCALE_FACTOR" for a desktop wider than 1920 pixels.
void ApplyDesktopScaling();

#endif
