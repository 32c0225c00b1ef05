/*
 * Holds one WAVE sound as raw bytes and loads, saves and streams it, refusing data whose RIFF
 * header check fails. Loading from a file, from a stream's remainder or from a size-prefixed
 * stream all end in LoadFromStreamSized. That method validates the bytes through GetWaveData
 * before SetData replaces the old ones, and every replacement first stops the shared player. Sound
 * goes to one process-wide player, by default one that pipes the bytes into aplay;
 * ReplaceWavePlayer can swap it.
 */
#include "controls/styled/sty_wave.h"

#include "controls/styled/sty_streams.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

namespace {

// The library's resource text for a file that cannot be opened.
constexpr char kFileOpenErrorText[] = "Δεν είναι δυνατό το άνοιγμα του αρχείου %s";

// The size of the header fields the format check reads: RIFF size WAVE "fmt " size, then the
// format fields (tag, channels, sample rate, bytes per second, block align, bits per sample).
constexpr int WaveHeaderSize = 36;
// The smallest "fmt " chunk body of the RIFF WAVE format, the size that holds exactly the six
// format fields.
constexpr std::uint32_t MinFormatChunk = 16;

// Sounds through aplay when it is installed; without it the program stays silent.
class TAplayWavePlayer : public TStyWavePlayer
{
public:
    TAplayWavePlayer() : program_(QStandardPaths::findExecutable(QStringLiteral("aplay"))) {}
    ~TAplayWavePlayer() override { Stop(); }

    void Play(const QByteArray &wave) override
    {
        // A player plays one sound at a time: starting a new one kills the previous process.
        Stop();
        if (program_.isEmpty())
            return;
        process_ = std::make_unique<QProcess>();
        // "-q" keeps aplay quiet and "-" makes it read the sound from standard input. The next two
        // lines fill that input and close it, so aplay sees the end of the data.
        process_->start(program_, {QStringLiteral("-q"), QStringLiteral("-")});
        process_->write(wave);
        process_->closeWriteChannel();
    }

    void Stop() override
    {
        if (!process_)
            return;
        process_->kill();
        // Waits up to one second for the killed process before it is destroyed.
        process_->waitForFinished(1000);
        process_.reset();
    }

private:
    QString program_;
    std::unique_ptr<QProcess> process_;
};

std::unique_ptr<TStyWavePlayer> &CurrentPlayer()
{
    // Created on first use and kept until the program ends, unless ReplaceWavePlayer swaps it.
    static std::unique_ptr<TStyWavePlayer> player = std::make_unique<TAplayWavePlayer>();
    return player;
}

std::uint32_t Dword(const char *at)
{
    return qFromLittleEndian<std::uint32_t>(at);
}

std::uint16_t Word(const char *at)
{
    return qFromLittleEndian<std::uint16_t>(at);
}

} // namespace

TStyWave::TStyWave(QObject *parent) : TStyObject(parent) {}

TStyWave::~TStyWave()
{
    // Stops whatever the shared player is playing, even a sound that belongs to another wave.
    tav::styled::WavePlayer().Stop();
}

std::unique_ptr<TStyWave> TStyWave::CreateFromFile(const QString &fileName)
{
    auto wave = std::make_unique<TStyWave>();
    wave->LoadFromFile(fileName);
    return wave;
}

void TStyWave::ReadData(QIODevice &stream)
{
    // This is the size prefix written by WriteData; a negative size is refused before anything
    // else is read.
    const std::int32_t size = tav::styled::ReadInteger(stream);
    if (size < 0)
        throw EInvalidWave(QStringLiteral("%1: Το μέγεθος του ήχου είναι άκυρο.")
                               .arg(QString::fromLatin1(metaObject()->className())));
    LoadFromStreamSized(size, stream);
}

void TStyWave::WriteData(QIODevice &stream) const
{
    Save(stream, true);
}

void TStyWave::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Το αρχείο %1 δεν ανοίγει.").arg(fileName));
    LoadFromStream(file);
}

void TStyWave::LoadFromStream(QIODevice &stream)
{
    // Takes everything from the current position to the end of the stream.
    LoadFromStreamSized(stream.size() - stream.pos(), stream);
}

void TStyWave::SaveToFile(const QString &fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(QStringLiteral("Το αρχείο %1 δεν γράφεται.").arg(fileName));
    SaveToStream(file);
}

void TStyWave::SaveToStream(QIODevice &stream) const
{
    Save(stream, false);
}

void TStyWave::Save(QIODevice &stream, bool withSize) const
{
    if (withSize)
        tav::styled::WriteInteger(stream, std::int32_t(Size()));
    // An empty sound writes nothing after the prefix.
    if (!Empty() && stream.write(*data_) != data_->size())
        throw EInOutError(QStringLiteral("Ο ήχος δεν γράφτηκε."));
}

void TStyWave::LoadFromStreamSized(qint64 count, QIODevice &stream)
{
    const QString className = QString::fromLatin1(metaObject()->className());
    // Zero bytes clear the sound to an empty value instead of failing the header check.
    if (count == 0) {
        SetData(QByteArray());
        return;
    }
    // A negative count reads nothing, so the size test below refuses it.
    QByteArray bytes = count > 0 ? stream.read(count) : QByteArray();
    TStyWaveFormat format;
    // A cut or foreign sound is refused with the library's file-open text, as it stands in the
    // library's resources (its file name is never filled in).
    if (bytes.size() != count || !tav::styled::GetWaveData(bytes, format))
        throw EInvalidWave(className + QStringLiteral(": ") + QString::fromUtf8(kFileOpenErrorText));
    SetData(std::move(bytes));
}

void TStyWave::SetData(std::optional<QByteArray> data)
{
    // Stopping first means the player never goes on playing bytes that are being replaced.
    tav::styled::WavePlayer().Stop();
    data_ = std::move(data);
    Change();
}

void TStyWave::DefineProperties(TStyFiler &filer)
{
    // The property is written only when data_ holds a value, even an empty one.
    filer.DefineBinaryProperty(
        QStringLiteral("Data"), [this](QIODevice &device) { ReadData(device); },
        [this](QIODevice &device) { WriteData(device); }, data_.has_value());
}

void TStyWave::Assign(const TStyObject &source)
{
    if (&source == this)
        return;
    const auto *other = qobject_cast<const TStyWave *>(&source);
    if (!other)
        AssignError(source);
    SetData(other->Data());
}

namespace tav::styled {

bool GetWaveData(const QByteArray &wave, TStyWaveFormat &format)
{
    // Shorter input throws instead of returning false, since the offsets read below would lie
    // outside the bytes.
    if (wave.size() < WaveHeaderSize)
        throw EErrorCheckingWave(QStringLiteral("GetWaveData: Σφάλμα ανάγνωσης ροής"));
    const char *at = wave.constData();
    // The offsets are those of a canonical header: 4 for the RIFF size, 20 for the tag, 22 for
    // channels, 24 for sample rate and 34 for bits per sample. The fields are filled even when the
    // check below fails. Tag 1 means PCM, and a channel count other than 1 or 2 is stored as 0.
    format.totalSize = Dword(at + 4);
    const std::uint16_t tag = Word(at + 20);
    const std::uint16_t channels = Word(at + 22);
    format.pcm = tag == 1;
    format.channels = channels == 1 || channels == 2 ? std::uint8_t(channels) : 0;
    format.sampleRate = Dword(at + 24);
    format.bitsPerSample = Word(at + 34);
    return wave.startsWith("RIFF") && wave.mid(8, 4) == "WAVE" && wave.mid(12, 4) == "fmt " &&
           Dword(at + 16) >= MinFormatChunk;
}

TStyWavePlayer &WavePlayer()
{
    return *CurrentPlayer();
}

std::unique_ptr<TStyWavePlayer> ReplaceWavePlayer(std::unique_ptr<TStyWavePlayer> player)
{
    // Hands the previous player back to the caller, who then owns it. References obtained from
    // WavePlayer before the swap still point at that old player.
    return std::exchange(CurrentPlayer(), std::move(player));
}

} // namespace tav::styled
