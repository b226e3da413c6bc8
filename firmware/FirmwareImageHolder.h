#ifndef FIRMWAREIMAGEHOLDER_H
#define FIRMWAREIMAGEHOLDER_H

#include <QByteArray>
#include <QMutex>

// Holds at most one whole firmware image file, the one a search chose last. The searches run on
// the GUI thread and inside the upgrade callbacks on the library's thread, so access is locked;
// readers get their own reference to the bytes, which stays valid after the image is replaced.
class FirmwareImageHolder
{
public:
    void clear();
    void replace(const QByteArray& image);
    bool isEmpty() const;
    // The held image, or an empty array when there is none.
    QByteArray first() const;

private:
    mutable QMutex mutex;
    QByteArray image;
    bool held = false;
};

#endif
