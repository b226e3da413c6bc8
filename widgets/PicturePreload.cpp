/*
 * Keeps at most one pending decode per path in a static hash. start launches a decode on its own
 * thread, and take waits for it and removes the entry, so a later start decodes again.
 */
#include "PicturePreload.h"

#include "PictureFile.h"

#include <QHash>
#include <future>

namespace PicturePreload {

namespace {

QHash<QString, std::shared_future<QImage>>& started()
{
    static QHash<QString, std::shared_future<QImage>> decodes;
    return decodes;
}

} // namespace

void start(const QString& path)
{
    if (started().contains(path))
        return;
    started().insert(path,
                     std::async(std::launch::async, [path] { return platform::readPicture(path); }).share());
}

QImage take(const QString& path)
{
    const auto found = started().find(path);
    if (found == started().end())
        return platform::readPicture(path);
    // get blocks until the worker has finished.
    const QImage picture = found->get();
    started().erase(found);
    return picture;
}

} // namespace PicturePreload
