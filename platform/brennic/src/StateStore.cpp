/*
 * Saves the emulated devices' lasting state to a JSON file and restores it into a World. snapshot
 * turns each mouse and receiver into an object keyed by its id, and write stores that text. read
 * returns the text of the file, and apply brings it back in three passes: mice, then receivers,
 * then pairings. A saved entry only changes a device with the same id and the same identity
 * fields. Devices that the file does not name keep their state.
 */
#include "StateStore.h"

#include "BoundedFile.h"
#include "JsonNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstring>

namespace brennic {

namespace {

// snapshot writes this as "format". apply rejects any other value, and a file without the key
// reads as 0, so it is rejected too.
constexpr int StateFormat = 1;

QString key(const std::string& id)
{
    return QString::fromStdString(id);
}

QJsonObject mouseState(const Mouse& m)
{
    QJsonArray images;
    for (int p = 0; p < Mouse::ProfileCount; ++p) {
        // Each profile's image is kept as the raw bytes of its FlashDataMap in Base64. The file
        // therefore fits only the struct layout that wrote it, and applyMouse skips any entry
        // whose decoded size differs.
        const QByteArray bytes(reinterpret_cast<const char*>(&m.image(p)), int(sizeof(FlashDataMap)));
        images.append(QString::fromLatin1(bytes.toBase64()));
    }
    // The generation goes in as a double because QJsonValue has no unsigned 32-bit type. The
    // pairing is kept as the receiver's id.
    return QJsonObject{{"model", m.model},       {"cid", m.cid},
                       {"mid", m.mid},           {"version", m.version},
                       {"profile", m.profile()}, {"generation", double(m.generation())},
                       {"bootMode", m.bootMode}, {"receiver", key(m.receiverId)},
                       {"images", images}};
}

QJsonObject receiverState(const Receiver& r)
{
    return QJsonObject{{"model", r.model},       {"class", r.classKhz},  {"version", r.version},
                       {"bootMode", r.bootMode}, {"light", r.lightMode}, {"longRange", r.longRange},
                       {"mouse", key(r.mouseId)}};
}

void applyMouse(const QJsonObject& state, Mouse& m)
{
    // The entry applies only when model, CID and MID all match. Otherwise the mouse keeps
    // everything, its images included.
    if (state.value("model").toInt() != m.model || state.value("cid").toInt() != m.cid ||
        state.value("mid").toInt() != m.mid)
        return; // another mouse under the same name: the scenario changed
    const QJsonArray images = state.value("images").toArray();
    for (int p = 0; p < images.size() && p < Mouse::ProfileCount; ++p) {
        const QByteArray bytes = QByteArray::fromBase64(images.at(p).toString().toLatin1());
        if (bytes.size() != int(sizeof(FlashDataMap)))
            continue;
        FlashDataMap image;
        std::memcpy(&image, bytes.constData(), sizeof image);
        m.setImage(p, image);
    }
    m.version = state.value("version").toInt(m.version);
    m.bootMode = state.value("bootMode").toBool(m.bootMode);
    // A missing or non-numeric profile falls back to 0, not to the current profile.
    m.setProfile(state.value("profile").toInt(0));
    // Checked as a whole number in range before it is converted; anything else keeps the count.
    qint64 generation = 0;
    if (!wholeNumber(state.value("generation"), 0, UINT32_MAX, &generation))
        generation = m.generation();
    // Each load adds one generation. A saved 7 becomes 8, and if the check fails the current count
    // rises by one. A saved UINT32_MAX wraps to 0 in unsigned arithmetic.
    m.setGeneration(uint32_t(generation) + 1u);
}

void applyReceiver(const QJsonObject& state, Receiver& r)
{
    // A receiver's identity is its model and its class. On a mismatch nothing is applied.
    if (state.value("model").toInt() != r.model || state.value("class").toInt() != r.classKhz)
        return;
    r.version = state.value("version").toInt(r.version);
    r.bootMode = state.value("bootMode").toBool(r.bootMode);
    if (r.hasLight())
        r.lightMode = qBound(0, state.value("light").toInt(r.lightMode), 3);
    // Only a receiver whose longRange is already 0 or more takes the saved value, reduced to 0 or
    // 1. A negative value is left as it is.
    if (r.longRange >= 0)
        r.longRange = state.value("longRange").toInt(r.longRange) ? 1 : 0;
}

// Pairings are restored after every device took its state, and only between devices that exist.
void applyPairings(const QJsonObject& receivers, World& world)
{
    for (Receiver& r : world.receivers) {
        const QJsonValue saved = receivers.value(key(r.id));
        if (!saved.isObject())
            continue;
        const std::string mouseId = saved.toObject().value("mouse").toString().toStdString();
        // pair also unlinks this mouse from any other receiver and unlinks the receiver's previous
        // mouse.
        Mouse* m = world.mouse(mouseId);
        if (m)
            world.pair(r, *m);
        else if (mouseId.empty() && !r.mouseId.empty())
            r.mouseId.clear();
    }
    // This second pass drops any mouse link that its receiver does not point back to, so each
    // remaining pairing is mutual.
    for (Mouse& m : world.mice) {
        if (!m.receiverId.empty() &&
            (!world.receiver(m.receiverId) || world.receiver(m.receiverId)->mouseId != m.id))
            m.receiverId.clear();
    }
}

} // namespace

QString StateStore::filePath()
{
    // A non-empty BRENNIC_STATE_DIR replaces the standard data folder. The file name stays
    // state.json.
    const QByteArray overrideDir = qgetenv("BRENNIC_STATE_DIR");
    if (!overrideDir.isEmpty())
        return QFile::decodeName(overrideDir) + QStringLiteral("/state.json");
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/BrennicEmu/state.json");
}

QByteArray StateStore::snapshot(const World& world)
{
    QJsonObject mice;
    // QJsonObject::insert replaces an existing key, so if two devices share an id, the later one
    // in the list is the one saved.
    for (const Mouse& m : world.mice)
        mice.insert(key(m.id), mouseState(m));
    QJsonObject receivers;
    for (const Receiver& r : world.receivers)
        receivers.insert(key(r.id), receiverState(r));
    const QJsonObject root{{"format", StateFormat}, {"mice", mice}, {"receivers", receivers}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool StateStore::apply(const QByteArray& json, World& world, QString& error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // A document that parses but is not an object is rejected as well.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = QStringLiteral("not a state file (%1)").arg(parseError.errorString());
        return false;
    }
    const QJsonObject root = document.object();
    if (root.value("format").toInt() != StateFormat) {
        error = QStringLiteral("unknown state format %1").arg(root.value("format").toInt());
        return false;
    }
    const QJsonObject mice = root.value("mice").toObject();
    // A device is left unchanged when its id is absent from the file or its entry is not an
    // object.
    for (Mouse& m : world.mice) {
        if (mice.value(key(m.id)).isObject())
            applyMouse(mice.value(key(m.id)).toObject(), m);
    }
    const QJsonObject receivers = root.value("receivers").toObject();
    for (Receiver& r : world.receivers) {
        if (receivers.value(key(r.id)).isObject())
            applyReceiver(receivers.value(key(r.id)).toObject(), r);
    }
    applyPairings(receivers, world);
    return true;
}

bool StateStore::write(const QByteArray& json, QString& error)
{
    const QString path = filePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // leaves the previous state file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QByteArray StateStore::read()
{
    QByteArray json;
    QString error;
    // The error text is dropped. Any failure returns an empty array, the same as having no file.
    if (!readBoundedFile(filePath(), MaxStateBytes, &json, &error))
        return QByteArray();
    return json;
}

void StateStore::remove()
{
    // The result is ignored, so a missing file is not an error.
    QFile::remove(filePath());
}

} // namespace brennic
