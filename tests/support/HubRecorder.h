#ifndef HUBRECORDER_H
#define HUBRECORDER_H

#include "FlashDataMap.h"

#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace testsupport {

class HubTap;

// Records the PostMsg signals it is given by name (every hub signal when none are named), in the
// order they arrive, with their arguments. Connected like a page: a signal emitted on another
// thread is recorded when this thread's event loop delivers it. The arguments of such a signal are
// copied by the emitting thread and handed over under a lock, never by Qt's queued copy, whose
// hand-over ThreadSanitizer cannot see.
class HubRecorder : public QObject
{
public:
    explicit HubRecorder(const QStringList& signalNames = QStringList());
    ~HubRecorder() override;

    // Every recorded emission as text, e.g. "SigSetver(6)", "SigLabelTextB(v1.03,true)": integers
    // in decimal, booleans as true/false, texts as they are, a device by its path, an image as
    // "image".
    QStringList emitted() const;
    // The same, for the named signals only.
    QStringList among(const QStringList& signalNames) const;

    int count(const QString& signalName) const;
    // The first argument of each emission of the signal.
    QList<int> ints(const QString& signalName) const;
    QList<FlashDataMap> images(const QString& signalName) const;
    // All arguments of each emission, as text.
    QList<QStringList> texts(const QString& signalName) const;

    void clear();

    struct Emission
    {
        QString signalName;
        QVariantList arguments;
    };

protected:
    // Takes an emission the tap handed over from another thread.
    bool event(QEvent* event) override;

private:
    friend class HubTap;

    static QString textOf(const QVariant& value);
    QList<Emission> emissionsOf(const QString& signalName) const;

    HubTap* tap;
    QList<Emission> emissions;
};

} // namespace testsupport

#endif
