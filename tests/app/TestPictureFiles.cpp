// The pictures the program opens itself (the window icon, the notification icon, the device page's
// background) are read through the bounded reader: a named pipe in their place blocks no start.
#include "ConfigStore.h"
#include "DialogMain.h"
#include "MacroSettingsStore.h"
#include "Shell.h"
#include "TestSupport.h"
#include "Variant.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace testsupport;

namespace {

// Watches the pipes while the start runs: a reader still blocked on one after a generous while is
// released (the pipe opened for writing and closed, which ends its read) and the release counted.
class PipeWatch
{
public:
    explicit PipeWatch(const QStringList& pipes)
        : watcher([this, pipes] {
              std::unique_lock<std::mutex> lock(mutex);
              while (!ended) {
                  if (changed.wait_for(lock, std::chrono::seconds(20)) == std::cv_status::no_timeout)
                      continue;
                  for (const QString& pipe : pipes) {
                      const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) {
                          ++released;
                          ::close(fd);
                      }
                  }
              }
          })
    {
    }

    ~PipeWatch()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ended = true;
        }
        changed.notify_all();
        watcher.join();
    }

    std::atomic<int> released{0};

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool ended = false;
    std::thread watcher;
};

void putPipe(const QString& path)
{
    QFile::remove(path);
    QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
}

} // namespace

class TestPictureFiles : public QObject
{
    Q_OBJECT

private slots:
    void pipesInPlaceOfPicturesBlockNoStart()
    {
        freshUserFolders();
        AppFolder app;
        app.copyPictures({"Dialog", "DialogChange"});
        const QString logo = app.path() + "/Picture/Dialog/" + LogoPicture;
        const QString background = app.path() + "/Picture/DialogChange/" + DevicePageBackPicture;
        putPipe(logo);
        putPipe(background);
        PrepareUserFolders();
        MacroSettingsStore::reload();
        ConfigStore::reload();

        PipeWatch watch({logo, background});
        DialogMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The rest of the start, with the notification icon, follows the first paint.
        QTRY_VERIFY(window.findChild<QWidget*>("Dialog"));
        QCOMPARE(watch.released.load(), 0);
        QVERIFY(QApplication::windowIcon().isNull());
    }
};

QTEST_MAIN(TestPictureFiles)
#include "TestPictureFiles.moc"
