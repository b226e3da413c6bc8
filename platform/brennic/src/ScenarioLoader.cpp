/*
 * Turns scenario text into a Scenario: comments are blanked, the JSON is parsed, then behaviour
 * fields, device lists and device links are read in that order. A FieldReader per object checks
 * each field's type and range and falls back to a default when the field is missing or wrong. It
 * records only the first problem, as "path.field: message", so later checks keep running but
 * cannot overwrite it. Any error resets the scenario to its defaults, so a caller never sees a
 * half-read world.
 */
#include "ScenarioLoader.h"

#include "DeviceTables.h"
#include "JsonNumber.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace brennic {

namespace {

// One 4 kHz receiver, model 1, paired with mouse m1 at 60% battery and not charging.
constexpr const char DefaultScenario[] = R"({
    "receivers": [{"id": "r1", "class": 4, "model": 1, "mouse": "m1"}],
    "mice": [{"id": "m1", "model": 1, "battery": 60, "charging": false}]
})";

struct NamedPairing
{
    const char* name;
    control::PairingOutcome outcome;
};

// Maps the pairing text to its outcome; readBehaviour matches the name exactly, case included.
constexpr NamedPairing PairingNames[] = {
    {"natural", control::PairingOutcome::Natural}, {"success", control::PairingOutcome::Success},
    {"failure", control::PairingOutcome::Failure}, {"noAnswer", control::PairingOutcome::NoAnswer},
    {"unplug", control::PairingOutcome::Unplug},
};

// Reads the fields of one JSON object and keeps the first problem, named by its path.
class FieldReader
{
public:
    FieldReader(const QJsonObject& object, const QString& path, QString& error)
        : m_object(object), m_path(path), m_error(error)
    {
    }

    // Every key missing from the list is reported, but fail keeps only the first, so one stray
    // field is named even when there are several.
    void allowOnly(std::initializer_list<const char*> keys)
    {
        QSet<QString> allowed;
        for (const char* key : keys)
            allowed.insert(QString::fromLatin1(key));
        for (const QString& key : m_object.keys()) {
            if (!allowed.contains(key))
                fail(key, QStringLiteral("unknown field"));
        }
    }

    bool has(const char* key) const { return m_object.contains(QLatin1String(key)); }

    // A missing key gives the fallback silently; a value that is not whole or lies outside
    // min..max is reported and also gives the fallback. For example, integer("battery", 60, 0,
    // 100) on 120 yields 60 with an error.
    int integer(const char* key, int fallback, int min, int max)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        qint64 number = 0;
        if (!wholeNumber(value, min, max, &number)) {
            fail(key, QStringLiteral("must be a whole number from %1 to %2")
                          .arg(QString::number(min), QString::number(max)));
            return fallback;
        }
        return int(number);
    }

    bool boolean(const char* key, bool fallback)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        // A non-bool is reported but still read through toBool, which returns the fallback for any
        // non-bool value.
        if (!value.isBool())
            fail(key, QStringLiteral("must be true or false"));
        return value.toBool(fallback);
    }

    QString text(const char* key, const QString& fallback)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        // Null counts as missing here, unlike in boolean, where null is reported.
        if (value.isUndefined() || value.isNull())
            return fallback;
        if (!value.isString())
            fail(key, QStringLiteral("must be a text"));
        return value.toString(fallback);
    }

    // A number must be whole and within 0..0xFFFF; anything else is read as text through
    // parseVersion. A bool or an array becomes an empty string there and fails, while "1.05" gives
    // 0x0105 = 261.
    int version(const char* key, int fallback)
    {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined())
            return fallback;
        qint64 number = -1;
        const int parsed = value.isDouble() ? (wholeNumber(value, 0, 0xFFFF, &number) ? int(number) : -1)
                                            : ScenarioLoader::parseVersion(value.toString());
        if (parsed < 0 || parsed > 0xFFFF) {
            fail(key, QStringLiteral("must be a version such as \"1.05\" or 261"));
            return fallback;
        }
        return parsed;
    }

    QJsonValue value(const char* key) const { return m_object.value(QLatin1String(key)); }

    void fail(const QString& key, const QString& message)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1.%2: %3").arg(m_path, key, message);
    }

private:
    const QJsonObject& m_object;
    QString m_path;
    // Shared with every other reader of the same parse, so one error string serves them all.
    QString& m_error;
};

void readReceiver(const QJsonObject& object, const QString& path, int index, World& world, QString& error)
{
    FieldReader f(object, path, error);
    f.allowOnly({"id", "class", "model", "cid", "mid", "version", "address", "plugged", "bootMode", "light",
                 "longRange", "mouse", "identifyAfter"});
    // An in-range value with no class row, such as 3, is reported but still stored.
    const int khz = f.integer("class", 4, 1, 8);
    if (!receiverClass(khz))
        f.fail(QStringLiteral("class"), QStringLiteral("must be 1, 2, 4 or 8"));
    // Model is limited to 1 or 2; the constructor fills cid and mid from it, and those values then
    // serve as the fallbacks for the cid and mid fields below.
    Receiver r(f.text("id", QString()).toStdString(), f.integer("model", 1, 1, 2), khz);
    if (r.id.empty())
        f.fail(QStringLiteral("id"), QStringLiteral("is missing"));
    r.cid = uint8_t(f.integer("cid", r.cid, 0, 255));
    r.mid = uint8_t(f.integer("mid", r.mid, 0, 255));
    r.version = f.version("version", 0x0103);
    // Without an address field, a receiver gets 3A 7F followed by its list position plus one, so
    // the third receiver gets 3A 7F 03.
    r.address = {0x3A, 0x7F, uint8_t(index + 1)};
    const QJsonValue address = f.value("address");
    if (!address.isUndefined()) {
        const QJsonArray bytes = address.toArray();
        if (!address.isArray() || bytes.size() != 3)
            f.fail(QStringLiteral("address"), QStringLiteral("must be three numbers 0-255"));
        // At most three entries are copied, even when a longer list has already been reported.
        for (int i = 0; i < bytes.size() && i < 3; ++i) {
            qint64 b = -1;
            if (!wholeNumber(bytes.at(i), 0, 255, &b))
                f.fail(QStringLiteral("address"), QStringLiteral("must be three numbers 0-255"));
            r.address[size_t(i)] = uint8_t(b);
        }
    }
    r.plugged = f.boolean("plugged", true);
    r.bootMode = f.boolean("bootMode", false);
    if (f.has("light") && !r.hasLight())
        f.fail(QStringLiteral("light"), QStringLiteral("only 4 kHz receivers have a light"));
    // A receiver without a light always gets mode 0, whatever the field says.
    r.lightMode = r.hasLight() ? f.integer("light", 1, 0, 3) : 0;
    const QJsonValue longRange = f.value("longRange");
    // Null means the receiver has no long-range mode (-1), a missing field means off (0) and true
    // means on (1); a wrong type is reported and leaves 0.
    if (longRange.isNull())
        r.longRange = -1;
    else if (!longRange.isUndefined() && !longRange.isBool())
        f.fail(QStringLiteral("longRange"), QStringLiteral("must be true, false or null"));
    else
        r.longRange = longRange.toBool(false) ? 1 : 0;
    r.mouseId = f.text("mouse", QString()).toStdString();
    r.identifyDelay = f.integer("identifyAfter", 0, 0, 1000);
    world.receivers.push_back(r);
}

void readMouse(const QJsonObject& object, const QString& path, World& world, QString& error)
{
    FieldReader f(object, path, error);
    f.allowOnly({"id", "model", "cid", "mid", "version", "powered", "inRange", "cable", "battery", "charging",
                 "profiles", "profile", "pairingMode", "bootMode", "identifyAfter"});
    Mouse m(f.text("id", QString()).toStdString(), f.integer("model", 1, 1, 2));
    if (m.id.empty())
        f.fail(QStringLiteral("id"), QStringLiteral("is missing"));
    m.cid = uint8_t(f.integer("cid", m.cid, 0, 255));
    m.mid = uint8_t(f.integer("mid", m.mid, 0, 255));
    m.version = f.version("version", 0x0105);
    m.powered = f.boolean("powered", true);
    m.inRange = f.boolean("inRange", true);
    m.cableType = f.integer("cable", 0, 0, 3);
    // Cable type 1 is in range but refused, so only 0, 2 and 3 are accepted.
    if (m.cableType == 1)
        f.fail(QStringLiteral("cable"), QStringLiteral("must be 0 (none), 2 or 3"));
    m.battery = f.integer("battery", 60, 0, 100);
    m.charging = f.boolean("charging", false);
    m.hasProfiles = f.boolean("profiles", true);
    // Profile 0 needs no check. Any other profile goes through setProfile, which refuses it
    // without onboard profiles; that is why "profiles" must be read before "profile".
    const int profile = f.integer("profile", 0, 0, Mouse::ProfileCount - 1);
    if (profile != 0 && !m.setProfile(profile))
        f.fail(QStringLiteral("profile"), QStringLiteral("needs onboard profiles"));
    m.pairingMode = f.boolean("pairingMode", false);
    m.bootMode = f.boolean("bootMode", false);
    m.identifyDelay = f.integer("identifyAfter", 0, 0, 1000);
    world.mice.push_back(m);
}

bool readDevices(const QJsonObject& root, World& world, QString& error)
{
    // Both lists are optional, but a present value that is not a list stops the read before any
    // device is added.
    for (const char* list : {"receivers", "mice"}) {
        const QJsonValue value = root.value(QLatin1String(list));
        if (!value.isUndefined() && !value.isArray()) {
            error = QStringLiteral("%1: must be a list").arg(QLatin1String(list));
            return false;
        }
    }
    const QJsonArray receivers = root.value(QLatin1String("receivers")).toArray();
    // Both loops stop at the first error, so once a receiver fails, no further receivers or any
    // mice are read.
    for (int i = 0; i < receivers.size() && error.isEmpty(); ++i) {
        const QString path = QStringLiteral("receivers[%1]").arg(i);
        if (!receivers.at(i).isObject())
            error = path + QStringLiteral(": must be an object");
        else
            readReceiver(receivers.at(i).toObject(), path, i, world, error);
    }
    const QJsonArray mice = root.value(QLatin1String("mice")).toArray();
    for (int i = 0; i < mice.size() && error.isEmpty(); ++i) {
        const QString path = QStringLiteral("mice[%1]").arg(i);
        if (!mice.at(i).isObject())
            error = path + QStringLiteral(": must be an object");
        else
            readMouse(mice.at(i).toObject(), path, world, error);
    }
    return error.isEmpty();
}

bool linkDevices(World& world, QString& error)
{
    // Duplicates are found by size: the set of ids comes out smaller than the device count
    // whenever two devices share an id, including a receiver and a mouse.
    QSet<QString> ids;
    for (const Receiver& r : world.receivers)
        ids.insert(QString::fromStdString(r.id));
    for (const Mouse& m : world.mice)
        ids.insert(QString::fromStdString(m.id));
    if (ids.size() != int(world.receivers.size() + world.mice.size())) {
        error = QStringLiteral("two devices have the same id");
        return false;
    }
    // Each named mouse must exist and be claimed once; it records the receiver's id so the link
    // runs both ways.
    for (Receiver& r : world.receivers) {
        if (r.mouseId.empty())
            continue;
        Mouse* m = world.mouse(r.mouseId);
        if (!m) {
            error = QStringLiteral("receiver %1: no mouse \"%2\"")
                        .arg(QString::fromStdString(r.id), QString::fromStdString(r.mouseId));
            return false;
        }
        // A mouse that already holds a receiver id is refused, so two receivers naming m1 fail on
        // the second.
        if (!m->receiverId.empty()) {
            error =
                QStringLiteral("mouse %1 is paired with two receivers").arg(QString::fromStdString(m->id));
            return false;
        }
        m->receiverId = r.id;
    }
    world.assignSerials();
    return true;
}

void readBehaviour(const QJsonObject& root, Scenario& scenario, QString& error)
{
    FieldReader top(root, QStringLiteral("scenario"), error);
    top.allowOnly({"receivers", "mice", "pairing", "upgrade", "timing"});
    const QString pairing = top.text("pairing", QStringLiteral("natural"));
    bool known = false;
    for (const NamedPairing& p : PairingNames) {
        if (pairing == QLatin1String(p.name)) {
            scenario.pairing = p.outcome;
            known = true;
        }
    }
    if (!known)
        top.fail(QStringLiteral("pairing"),
                 QStringLiteral("must be natural, success, failure, noAnswer or unplug"));

    const QJsonValue upgrade = top.value("upgrade");
    // An object selects FailAt, with failAt defaulting to 50 percent. The strings "failure" and
    // "success" select their outcomes, and a missing upgrade keeps Success; any other value, a
    // number included, is reported.
    if (upgrade.isObject()) {
        const QJsonObject object = upgrade.toObject();
        FieldReader f(object, QStringLiteral("upgrade"), error);
        f.allowOnly({"failAt"});
        scenario.upgrade = control::UpgradeOutcome::FailAt;
        scenario.failPercent = f.integer("failAt", 50, 0, 100);
    } else if (upgrade.toString() == QLatin1String("failure")) {
        scenario.upgrade = control::UpgradeOutcome::Failure;
    } else if (!upgrade.isUndefined() && upgrade.toString() != QLatin1String("success")) {
        top.fail(QStringLiteral("upgrade"),
                 QStringLiteral("must be \"success\", \"failure\" or {\"failAt\": N}"));
    }

    const QJsonValue timingValue = top.value("timing");
    // A timing value that is not an object is reported and then read as an empty object, so every
    // timing keeps its default.
    if (!timingValue.isUndefined() && !timingValue.isObject())
        top.fail(QStringLiteral("timing"), QStringLiteral("must be an object"));
    const QJsonObject timing = timingValue.toObject();
    FieldReader t(timing, QStringLiteral("timing"), error);
    t.allowOnly({"pairDelayMs", "pairTimeoutMs", "upgradeStepMs"});
    // Each timing falls back to the Scenario default when missing; delays may reach ten minutes
    // and upgrade steps one minute.
    scenario.timing.pairDelayMs = t.integer("pairDelayMs", scenario.timing.pairDelayMs, 0, 600000);
    scenario.timing.pairTimeoutMs = t.integer("pairTimeoutMs", scenario.timing.pairTimeoutMs, 0, 600000);
    scenario.timing.upgradeStepMs = t.integer("upgradeStepMs", scenario.timing.upgradeStepMs, 0, 60000);
}

} // namespace

QByteArray ScenarioLoader::defaultScenario()
{
    return QByteArray(DefaultScenario);
}

bool ScenarioLoader::parse(const QByteArray& text, Scenario& scenario, QString& error)
{
    // Reset first, so a failed parse never leaves an earlier scenario's values behind.
    scenario = Scenario();
    error.clear();
    QJsonParseError parseError;
    // Comments are blanked rather than removed, so parseError.offset still points into the
    // original text for lineOf.
    const QJsonDocument document = QJsonDocument::fromJson(stripComments(text), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = QStringLiteral("line %1: %2")
                    .arg(QString::number(lineOf(text, parseError.offset)), parseError.errorString());
        return false;
    }
    if (!document.isObject()) {
        error = QStringLiteral("line 1: the scenario must be a JSON object");
        return false;
    }
    const QJsonObject root = document.object();
    // Behaviour is read first; the device lists and links are read only if it left no error, and
    // the chain stops at the first failing pass.
    readBehaviour(root, scenario, error);
    if (!error.isEmpty() || !readDevices(root, scenario.world, error) ||
        !linkDevices(scenario.world, error)) {
        scenario = Scenario();
        return false;
    }
    return true;
}

// Replaces each // comment with spaces up to the newline, keeping the newline and every byte
// offset. Inside strings a backslash skips the next character, so an escaped quote does not end
// the string and a // within it is kept.
QByteArray ScenarioLoader::stripComments(const QByteArray& text)
{
    QByteArray out = text;
    bool inString = false;
    for (int i = 0; i < out.size(); ++i) {
        const char c = out.at(i);
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        // A lone slash, or one at the very end, is left for the JSON parser to reject.
        if (c != '/' || i + 1 >= out.size() || out.at(i + 1) != '/')
            continue;
        while (i < out.size() && out.at(i) != '\n')
            out[i++] = ' ';
    }
    return out;
}

int ScenarioLoader::lineOf(const QByteArray& text, int offset)
{
    const int end = qBound(0, offset, text.size());
    return int(std::count(text.constBegin(), text.constBegin() + end, '\n')) + 1;
}

int ScenarioLoader::parseVersion(const QString& text)
{
    QString t = text.trimmed();
    bool ok = false;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const int value = t.mid(2).toInt(&ok, 16);
        return ok ? value : -1;
    }
    if (t.startsWith(QLatin1Char('v'), Qt::CaseInsensitive))
        t = t.mid(1);
    const QStringList parts = t.split(QLatin1Char('.'));
    // The minor part must be exactly two characters and is read as hex, so "1.05" gives 1 << 8 | 5
    // = 261, "1.5" fails and "1.1A" gives 0x011A.
    if (parts.size() != 2 || parts.at(1).size() != 2)
        return -1;
    bool majorOk = false;
    bool minorOk = false;
    const int major = parts.at(0).toInt(&majorOk, 10);
    const int minor = parts.at(1).toInt(&minorOk, 16);
    if (!majorOk || !minorOk || major < 0 || major > 255)
        return -1;
    return major << 8 | minor;
}

} // namespace brennic
