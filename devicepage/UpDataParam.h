#ifndef UPDATAPARAM_H
#define UPDATAPARAM_H

#include "FlashDataMap.h"

#include <QDialog>
#include <QString>
#include <QtEndian>
#include <functional>

class QTimer;

namespace Ui {
class UpDataParam;
}

// 1 while the button page's import runs its wait dialog; the dialog's text follows it.
extern int ImportInProgress;

// An exported configuration as this program writes it: three data-stream byte blocks (a 32-bit
// big-endian length, then the bytes). The reader takes the blocks by their lengths; this is the
// layout of a file it accepts as written.
#pragma pack(push, 1)
struct ExportedConfig
{
    static constexpr int FieldSize = 12;

    quint32_be magicLength;
    char magic[FieldSize]; // "Tavok", NUL-padded
    quint32_be sensorLength;
    char sensor[FieldSize]; // Config.ini Drive<n>/Sensor of the exporting model, NUL-padded
    quint32_be imageLength;
    FlashDataMap image;
};
#pragma pack(pop)
static_assert(sizeof(ExportedConfig) == 10464, "exported configuration file");
static_assert(offsetof(ExportedConfig, sensorLength) == 16 && offsetof(ExportedConfig, imageLength) == 32 &&
                  offsetof(ExportedConfig, image) == 36,
              "exported configuration blocks");

// The magic text of an exported configuration.
extern const char* const ExportMagic;

// Reads an exported configuration for the open device. 0: accepted, out holds the image.
// 1: the file cannot be read (cannot be opened, a block is cut short, the magic differs or the
// image block is not one image). 2: it belongs to another sensor, has no DPI level or more DPI levels than
// the model allows. out is written only when the result is 0.
int ReadConfigFile(QString fileName, FlashDataMap& out);

// The small modal wait dialog of a session start, an import and a restore of defaults. Each run
// is armed with StartApplyTimer; after 2500 ms onTimeupDestroy does the work and closes it.
class UpDataParam : public QDialog
{
    Q_OBJECT

public:
    explicit UpDataParam(QWidget* parent = nullptr);
    ~UpDataParam() override;

    void StartApplyTimer();
    // A run is armed or doing its work, shown or not.
    bool waiting() const { return Waiting; }

    // How the dialog waits: arm starts the timer that ends the first wait after ms milliseconds,
    // waitWithEvents delivers events for ms, hold blocks the GUI thread for ms. Tests replace them
    // to step time instead of spending it: one dialog's through waits, every later dialog's once
    // through setDefaultWaits.
    struct Waits
    {
        void (*waitWithEvents)(int ms);
        void (*hold)(int ms);
        void (*arm)(QTimer* timer, int ms);
    };
    // The waits of a dialog made now: the real ones unless a test set others.
    static Waits DefaultWaits();
    static Waits RealWaits();
    static void setDefaultWaits(const Waits& waits);
    Waits waits = DefaultWaits();

    // A wait dialog is on screen.
    static bool anyShown();
    // Runs action once no wait dialog is on screen: at once, or from the event loop after the last
    // one has closed. Dropped when context is gone by then.
    static void afterWaits(QObject* context, std::function<void()> action);

    QString ImportFileName;     // the file to import
    bool ImportPending = false; // the next timeout imports ImportFileName
    bool WaitForPages = false;  // the next timeout only waits for the pages

public slots:
    void onTimeupDestroy();
    void SlotAllLanguage(int language);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void finishPageWait();
    void applyImport();
    void finishOnlineStart();
    void showOfflineSnapshot();

    Ui::UpDataParam* ui;
    QTimer* ApplyTimer = nullptr;
    QString PictureDir;
    bool Counted = false;
    bool Waiting = false;
};

#endif
