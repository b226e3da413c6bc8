#ifndef TESTSUPPORT_CHILDREN_H
#define TESTSUPPORT_CHILDREN_H

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// The child of root with that object name; a missing one ends the test run, naming it.
template <typename T> T* namedChild(const QObject* root, const QString& name)
{
    T* found = root->findChild<T*>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

} // namespace testsupport

#endif
