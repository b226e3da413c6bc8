#ifndef PICTUREPRELOAD_H
#define PICTUREPRELOAD_H

#include <QImage>
#include <QString>

// A large picture decoded on a worker thread while the window that shows it is being built; the
// window takes it when it needs it. Called on the GUI thread only.
namespace PicturePreload {

// Starts decoding the picture at path, unless that decode has started and was not taken yet.
void start(const QString& path);

// The picture at path: the result of the decode start began, waited for, or decoded now when
// none was started. A null image when the file does not decode.
QImage take(const QString& path);

} // namespace PicturePreload

#endif
