#ifndef FIFO_H
#define FIFO_H

#include <QString>
#include <functional>

namespace testsupport {

// Puts a named pipe at path (creating its folder) and runs read on a thread of its own. True when
// read returned while nothing wrote to the pipe, as a bounded reader does at once; a reader that
// blocks is released (the pipe is opened for writing and closed) and false returned.
bool readReturnsOnFifo(const QString& path, const std::function<void()>& read);

} // namespace testsupport

#endif
