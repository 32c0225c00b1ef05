/*
 * Tests a holder of raw wave bytes. It accepts a well-formed RIFF/WAVE header and refuses a
 * malformed one with EInvalidWave, keeping its old data and raising no change. It also round-trips
 * the bytes through the design "Data" value, Assign, size-prefixed streams and files. The StyWave
 * fixture records "stop" calls, which the tests expect whenever new data is loaded and when a wave
 * is destroyed. OnChange counts how often a wave reports a change.
 */
#include "controls/styled/sty_wave.h"
#include "sty_wave_recorder.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

using tav::styled::ReadDesign;
using tav::styled::WriteDesign;

// Builds a mono, 8-bit PCM wave at 8000 Hz: a 44-byte header followed by the samples. The RIFF
// size is 36 + samples, which is the file less its 8-byte "RIFF" and size prefix. For example, 100
// samples give a size of 136 and a 144-byte file.
QByteArray MakeWave(const QByteArray &samples)
{
    QByteArray wave;
    // RIFF fields are little-endian, so each value is converted before it is appended.
    const auto dword = [&wave](std::uint32_t value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        wave.append(bytes, 4);
    };
    const auto word = [&wave](std::uint16_t value) {
        char bytes[2];
        qToLittleEndian(value, bytes);
        wave.append(bytes, 2);
    };
    wave += "RIFF";
    dword(std::uint32_t(36 + samples.size()));
    wave += "WAVEfmt ";
    // The fmt chunk is 16 bytes: format tag 1 (PCM), one channel, 8000 samples per second, a byte
    // rate of 8000 (8000 × 1 channel × 1 byte), a block align of 1 and 8 bits per sample.
    dword(16);
    word(1);
    word(1);
    dword(8000);
    dword(8000);
    word(1);
    word(8);
    wave += "data";
    dword(std::uint32_t(samples.size()));
    return wave + samples;
}

namespace {

using StyWave = WithWaveRecorder;

// Prefixes the bytes with their length as a little-endian 32-bit int, the form expected from
// WriteData and from the design's "Data" value.
QByteArray Sized(const QByteArray &bytes)
{
    QByteArray sized(4, '\0');
    qToLittleEndian(std::int32_t(bytes.size()), sized.data());
    return sized + bytes;
}

// Takes the bytes by value because QBuffer reads from the array it is given, and that array must
// outlive the load.
void LoadBytes(TStyWave &wave, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    wave.LoadFromStream(buffer);
}

TEST_F(StyWave, KeepsAValidWaveStopsTheSoundAndNotifiesOnce)
{
    const QByteArray sound = MakeWave(QByteArray(100, '\x80'));
    TStyWave wave;
    int changes = 0;
    wave.OnChange = [&changes](TStyObject *) { ++changes; };
    EXPECT_TRUE(wave.Empty());

    LoadBytes(wave, sound);
    EXPECT_EQ(wave.Data(), sound);
    EXPECT_EQ(wave.Size(), sound.size());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(recorder->calls, QStringList{"stop"}) << "new data stops the sound that plays";

    TStyWaveFormat format;
    ASSERT_TRUE(tav::styled::GetWaveData(sound, format));
    EXPECT_EQ(format.sampleRate, 8000u);
    EXPECT_EQ(format.channels, 1);
    EXPECT_TRUE(format.pcm);
    EXPECT_EQ(format.bitsPerSample, 8);
    // totalSize is the RIFF size field, the file less 8 bytes: 144 − 8 = 136.
    EXPECT_EQ(format.totalSize, std::uint32_t(sound.size() - 8));
}

TEST_F(StyWave, ZeroBytesLoadAsEmptyWithoutACheck)
{
    TStyWave wave;
    // A one-byte wave is loaded first, so that the emptiness check proves a zero-size load clears
    // earlier data rather than finding the wave already empty.
    LoadBytes(wave, MakeWave("x"));
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    wave.LoadFromStreamSized(0, nothing);
    EXPECT_TRUE(wave.Empty());
    EXPECT_EQ(wave.Size(), 0);
}

TEST_F(StyWave, DataThatIsNoWaveIsRefusedAndTheOldSoundStays)
{
    const QByteArray good = MakeWave("abc");
    QByteArray notRiff = good, notWave = good, notFmt = good, shortFormat = good;
    // Offsets 0, 8 and 12 hold the "RIFF", "WAVE" and "fmt " tags.
    notRiff.replace(0, 4, "RIFX");
    notWave.replace(8, 4, "AVI ");
    notFmt.replace(12, 4, "data");
    // Offset 16 is the low byte of the fmt chunk length, lowered here from 16 to 4.
    shortFormat[16] = 4;
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {{"not RIFF", notRiff},
                 {"not WAVE", notWave},
                 {"no fmt chunk", notFmt},
                 {"short fmt", shortFormat},
                 {"cut header", good.left(20)}};
    // Each case starts from a wave holding the good sound; OnChange is attached only after that
    // load, so only the refused load could count.
    for (const auto &[what, bytes] : cases) {
        TStyWave wave;
        LoadBytes(wave, good);
        int changes = 0;
        wave.OnChange = [&changes](TStyObject *) { ++changes; };
        try {
            LoadBytes(wave, bytes);
            ADD_FAILURE() << what << " was taken";
        } catch (const EInvalidWave &error) {
            // Too short to read a header is the check's own read error.
            EXPECT_EQ(error.Message(), bytes.size() < 36
                                           ? QString("GetWaveData: Σφάλμα ανάγνωσης ροής")
                                           : QString("TStyWave: Δεν είναι δυνατό το άνοιγμα του αρχείου %s"))
                << what;
        }
        // A refused load must leave the earlier bytes in place.
        EXPECT_EQ(wave.Data(), good) << what;
        EXPECT_EQ(changes, 0) << what;
    }
}

TEST_F(StyWave, DesignDataAssignAndFilesRoundTrip)
{
    const QByteArray sound = MakeWave(QByteArray(64, '\x20'));
    TStyWave wave;
    // A wave without data writes no "Data" property at all, not an empty one.
    EXPECT_FALSE(WriteDesign(wave).Has("Data")) << "a wave without data stores nothing";
    LoadBytes(wave, sound);

    const TStyDesign design = WriteDesign(wave);
    EXPECT_EQ(design.Value("Data").toByteArray(), Sized(sound));
    TStyWave read;
    ReadDesign(read, design);
    EXPECT_EQ(read.Data(), sound);

    TStyWave copy;
    int changes = 0;
    copy.OnChange = [&changes](TStyObject *) { ++changes; };
    copy.Assign(wave);
    // Assigning a wave to itself must not notify, so the count stays at 1, from the first Assign.
    copy.Assign(copy);
    EXPECT_EQ(copy.Data(), sound);
    EXPECT_EQ(changes, 1);

    QBuffer sized;
    sized.open(QIODevice::ReadWrite);
    wave.WriteData(sized);
    EXPECT_EQ(sized.data(), Sized(sound));
    // Rewinds the buffer so that ReadData reads from the length prefix that WriteData just wrote.
    sized.seek(0);
    TStyWave fromSized;
    fromSized.ReadData(sized);
    EXPECT_EQ(fromSized.Data(), sound);

    QTemporaryDir folder;
    const QString file = folder.filePath("ding.wav");
    wave.SaveToFile(file);
    EXPECT_EQ(TStyWave::CreateFromFile(file)->Data(), sound);
    // Opening a file that does not exist raises EInOutError instead of producing an empty wave.
    EXPECT_THROW(TStyWave::CreateFromFile(folder.filePath("missing.wav")), EInOutError);

    // Clears the recorder so that only the stop made by the destructor is counted.
    recorder->calls.clear();
    {
        TStyWave goingAway;
    }
    EXPECT_EQ(recorder->calls, QStringList{"stop"}) << "a wave that goes stops the sound";
}

} // namespace
