#ifndef IMAGES_H
#define IMAGES_H

#include "Brennic.h"

#include <QByteArray>
#include <QString>

class QWidget;

namespace testsupport {

// The configuration image's bytes as a byte array, and back (a short array fills the start).
QByteArray bytesOf(const FlashDataMap& image);
FlashDataMap imageOf(const QByteArray& bytes);
// A recognisable image: no byte zero, each different from its neighbours, seed shifting them all;
// levelCount DPI levels with level 2 current.
FlashDataMap patternImage(int seed = 0, int levelCount = 5);
// Any bytes at all, the same for the same seed.
FlashDataMap randomImage(quint32 seed);

// The picture a widget's style sheet shows ("OnLine0.png"), empty when it names none.
QString pictureOf(const QWidget* widget);

// What is wrong with how a disabled button is drawn, empty when nothing is: its face (the colour
// most of it shows) is to be grey, not a coloured picture that looks active, and its text to
// stand out from that face by a contrast of at least 4.5 : 1.
QString disabledLookFault(QWidget* button);

} // namespace testsupport

#endif
