// The one rule for macro names: what may name a macro file, and what the name field keeps of typed text.
#include "MacroName.h"

#include <QTest>
#include <QTextCodec>

class TestMacroName : public QObject
{
    Q_OBJECT

private slots:
    // Byte limits are counted in the locale's encoding, so the locale is fixed to UTF-8 here: one
    // U+0416 then takes two bytes, and 15 of them make 30 bytes while 16 make 32.
    void initTestCase() { QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8")); }

    void isValid_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "Macro 1" << true;
        QTest::newRow("dot inside") << "a.b" << true;
        QTest::newRow("blank inside and around") << " a b " << true;
        // The limit sits at 30 bytes: 30 one-byte characters pass and 31 fail.
        QTest::newRow("30 bytes") << QString(30, 'x') << true;
        QTest::newRow("31 bytes") << QString(31, 'x') << false;
        QTest::newRow("15 two-byte characters") << QString(15, QChar(0x0416)) << true;
        QTest::newRow("16 two-byte characters") << QString(16, QChar(0x0416)) << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("dots inside") << "a..b" << false;
        QTest::newRow("leading dot") << ".a" << false;
        QTest::newRow("tab") << "a\tb" << false;
        QTest::newRow("line end") << "a\n" << false;
        // The NUL is appended as a QChar because a C string literal would end before it.
        QTest::newRow("NUL") << QString("a") + QChar(0) << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("empty") << "" << false;
    }

    void isValid()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        QCOMPARE(MacroName::isValid(name), valid);
    }

    // What clean keeps is a valid name or nothing at all.
    void cleanGivesValidNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Macro 1"
                               << "Macro 1";
        // With the slashes gone, "../../etc/x" would read "....etcx", and dropping its leading
        // dots keeps "etcx".
        QTest::newRow("path") << "../../etc/x"
                              << "etcx";
        QTest::newRow("leading dots") << "...a"
                                      << "a";
        QTest::newRow("control characters") << "a\tb\n"
                                            << "ab";
        // Both blanks of "a b " are dropped here, although isValid accepts blanks inside and
        // around a name.
        QTest::newRow("trailing blank") << "a b "
                                        << "ab";
        // 40 one-byte characters are cut down to the 30-byte limit.
        QTest::newRow("too long") << QString(40, 'x') << QString(30, 'x');
        QTest::newRow("only blanks") << "   "
                                     << "";
    }

    void cleanGivesValidNames()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const QString cleaned = MacroName::clean(text);
        QCOMPARE(cleaned, kept);
        // Besides matching the expected text, every non-empty result must pass isValid, so clean
        // and isValid are held to the same rule.
        QVERIFY(cleaned.isEmpty() || MacroName::isValid(cleaned));
    }

    void localBytesCutAtWholeCharacters()
    {
        // 14 one-byte characters and 10 two-byte ones make 34 bytes. A limit of 30 keeps 14 + 8 ×
        // 2 = 30. A limit of 31 also keeps 30, because the next character would need 32, so the
        // bytes decode to the first 22 characters.
        const QString text = QString(14, 'x') + QString(10, QChar(0x0416));
        const QByteArray bytes = MacroName::localBytes(text, 30);
        QCOMPARE(bytes.size(), 30);
        QCOMPARE(MacroName::localBytes(text, 31).size(), 30);
        QCOMPARE(QString::fromUtf8(MacroName::localBytes(text, 31)), text.left(22));
    }
};

// QTEST_MAIN supplies main; the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestMacroName)
#include "TestMacroName.moc"
