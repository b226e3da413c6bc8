#ifndef PICTUREFILE_H
#define PICTUREFILE_H

#include <QIcon>
#include <QImage>
#include <QString>

// Pictures of the application folder that the program opens itself (the style sheets' pictures Qt
// opens on its own). Each is read through the bounded reader, so a pipe or a device in a picture's
// place is refused at once instead of blocking the start, and decoded from the bytes read.
namespace platform {

// The picture at path; a null image when the file is refused or does not decode. Any thread.
QImage readPicture(const QString& path);

// The picture at path as an icon; a null icon when it is refused or does not decode. GUI thread.
QIcon readIcon(const QString& path);

} // namespace platform

#endif
