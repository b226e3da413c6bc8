#ifndef BRENNIC_BOUNDEDFILE_H
#define BRENNIC_BOUNDEDFILE_H

#include <QByteArray>
#include <QString>

namespace brennic {

// The scenario and state files are small; these caps refuse anything that is not.
constexpr qint64 MaxScenarioBytes = 1 << 20;
constexpr qint64 MaxStateBytes = 16 << 20;

// Reads path whole when it is a regular file of at most maxBytes. The file is opened without
// blocking and checked on the open descriptor, so a pipe or device (/dev/zero) is refused
// rather than read for ever. error says why it was refused.
bool readBoundedFile(const QString& path, qint64 maxBytes, QByteArray* content, QString* error);

} // namespace brennic

#endif
