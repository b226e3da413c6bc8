// Takes the single-instance guard named by its first argument and reports the result on stdout
// ("acquired", "held", "elsewhere", "unusable", "stale lock stays" or "failed").
// "hold" keeps it until the process is killed; "release" ends at once, releasing it normally.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    platform::SingleInstance guard(QString::fromLocal8Bit(argv[1]));
    const platform::SingleInstance::Result result = guard.tryAcquire();
    QTextStream out(stdout);
    switch (result) {
    case platform::SingleInstance::Result::Acquired:
        out << "acquired" << Qt::endl;
        break;
    case platform::SingleInstance::Result::HeldByOther:
        out << "held" << Qt::endl;
        return 1;
    case platform::SingleInstance::Result::HeldElsewhere:
        out << "elsewhere" << Qt::endl;
        return 1;
    case platform::SingleInstance::Result::Unusable:
        out << "unusable" << Qt::endl;
        return 1;
    case platform::SingleInstance::Result::StaleLockStays:
        out << "stale lock stays" << Qt::endl;
        return 1;
    case platform::SingleInstance::Result::Failed:
        out << "failed" << Qt::endl;
        return 1;
    }
    if (qstrcmp(argv[2], "hold") == 0)
        QThread::sleep(120);
    return 0;
}
