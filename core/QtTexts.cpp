#include "QtTexts.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

namespace {

// qtbase_ru.qm is about 200 KB.
constexpr qint64 MaxQtTextsFileBytes = 4 << 20;

// The installed translator and the bytes it reads from (QTranslator keeps no copy).
struct Installed
{
    QTranslator translator;
    QByteArray bytes;
};

Installed* current = nullptr;

// Installing a translator posts every window a language change. The program's own windows take
// their texts from the language tables and set their forms' built-in texts again on a language
// change; only Qt's own dialogs are to follow Qt's texts. The receiver is judged by the window it
// belongs to when the event arrives, not by whether it is a window: a window posted the change while
// it was one of its own (the configuration window, built before it joins the top window's stack) is
// a page of the program's by then.
class OwnWindowsKeepTheirTexts : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::LanguageChange || !watched->isWidgetType())
            return false;
        for (const QWidget* widget = static_cast<QWidget*>(watched); widget;
             widget = widget->parentWidget()) {
            for (const char* dialog : {"QFileDialog", "QColorDialog", "QMessageBox", "QInputDialog",
                                       "QFontDialog", "QProgressDialog", "QErrorMessage"}) {
                if (widget->inherits(dialog))
                    return false;
            }
        }
        return true;
    }
};

} // namespace

QString QtTextsFile(int languageRow)
{
    if (languageRow != 1)
        return QString();
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
}

void UseQtTexts(int languageRow)
{
    static OwnWindowsKeepTheirTexts* filter = nullptr;
    if (!filter) {
        filter = new OwnWindowsKeepTheirTexts(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
    if (current) {
        QCoreApplication::removeTranslator(&current->translator);
        delete current;
        current = nullptr;
    }
    const QString path = QtTextsFile(languageRow);
    if (path.isEmpty())
        return;
    auto* next = new Installed;
    if (!platform::readRegularFile(path, MaxQtTextsFileBytes, &next->bytes) ||
        !next->translator.load(reinterpret_cast<const uchar*>(next->bytes.constData()), next->bytes.size())) {
        qWarning("Qt's own texts stay English: cannot read %s", qPrintable(path));
        delete next;
        return;
    }
    current = next;
    QCoreApplication::installTranslator(&current->translator);
}
