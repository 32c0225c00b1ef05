/*
 * Low-level helpers for the styled controls: an LZRW-style block compressor and decompressor,
 * rectangle arithmetic, minimum and maximum over spans, and the folders behind the path prefixes.
 * The compressor writes a flag byte and then groups of up to sixteen items. Each group is led by a
 * big-endian 16-bit command word whose bits, from the top, mark a literal byte (0) or a back
 * reference or run (1). LZRWDecompressBuffer reads the same layout and rejects, through Damaged,
 * any block that would read or write past its buffers.
 */
#include "controls/styled/sty_procs.h"

#include "controls/styled/sty_errors.h"
#include "controls/styled/sty_paths.h"
#include "platform/core/paths.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace tav::styled {
namespace {

// Marks a hash slot that holds no position yet.
constexpr std::uint16_t EmptyEntry = 0xFFFF;
// Runs of one byte last 16 to 4095 bytes and are stored minus MinRun, at most 0x0FEF, so the
// stored word's high nibble is zero; the decoder relies on this to tell a run from a back
// reference.
constexpr std::size_t MaxRun = 0xFFF;
constexpr std::size_t MinRun = 16;
// Back references copy 3 to 18 bytes from up to 4095 bytes back: the distance fills the upper 12
// bits of one 16-bit word and the length minus 3 fills the low nibble.
constexpr std::size_t MaxMatch = 18;
constexpr std::size_t Window = 4096;

[[noreturn]] void Damaged()
{
    throw EStyError(QStringLiteral("Τα συμπιεσμένα δεδομένα είναι κατεστραμμένα."));
}

// Mixes the three bytes at at into a slot 0..4095 of the position table. Only the last position
// per slot is kept, so a collision just yields a candidate that the match loop checks byte by
// byte.
std::size_t Hash(const std::uint8_t *at)
{
    return ((40543u * ((((unsigned(at[0]) << 4) ^ at[1]) << 4) ^ at[2])) >> 4) & 0xFFF;
}

void PutBigEndianWord(std::uint8_t *at, unsigned value)
{
    at[0] = std::uint8_t(value >> 8);
    at[1] = std::uint8_t(value);
}

} // namespace

// Compresses one block into destination, which must hold size + LZRWSlack bytes, and returns the
// number of bytes written. When compression does not make the block smaller, the stored form is
// written instead: LZRWStored followed by the block, size + 1 bytes in all.
std::uint16_t LZRWCompressBuffer(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination)
{
    const std::size_t size = source.size();
    if (size > LZRWMaxSource || destination.size() < size + LZRWSlack)
        throw EStyError(QStringLiteral("LZRW Error!"));
    std::vector<std::uint16_t> table(Window, EmptyEntry);
    const std::uint8_t *src = source.data();
    std::uint8_t *dst = destination.data();

    dst[0] = LZRWCompressed;
    // z is where the pending command word goes, y is the next output byte (after that word's two
    // reserved bytes) and x is the next input byte. The loop gives up once y passes size, which
    // leads to the stored form.
    std::size_t y = 3, z = 1, x = 0;
    unsigned bits = 0, command = 0;
    while (x < size && y <= size) {
        // After sixteen items the command word is full: it is written at z, and two bytes are
        // reserved at y for the next one.
        if (bits > 15) {
            PutBigEndianWord(dst + z, command);
            z = y;
            bits = 0;
            y += 2;
        }
        std::size_t run = 1;
        while (x + run < size && run < MaxRun && src[x] == src[x + run])
            ++run;
        // A run takes 4 bytes: a zero byte, the big-endian length minus MinRun, and the repeated
        // byte; for example, 100 equal bytes become 00 00 54 and that byte.
        if (run >= MinRun) {
            dst[y] = 0;
            PutBigEndianWord(dst + y + 1, unsigned(run - MinRun));
            dst[y + 3] = src[x];
            y += 4;
            x += run;
            command = (command << 1) | 1;
        } else {
            // A match needs three bytes, so the last two are literals and are not hashed.
            std::size_t length = 0;
            std::size_t entry = EmptyEntry;
            if (x + 2 < size) {
                const std::size_t slot = Hash(src + x);
                entry = table[slot];
                // The slot is overwritten with x before the old entry is used, so later searches
                // find the newest position.
                table[slot] = std::uint16_t(x);
                // entry always lies before x, so after the window check the distance is 1..4095.
                // The match may run into x itself; the decoder handles that by copying byte by
                // byte.
                if (entry != EmptyEntry && x - entry < Window)
                    while (length < MaxMatch && x + length < size && src[x + length] == src[entry + length])
                        ++length;
            }
            // A back reference takes two bytes, so a match under three bytes is not used, and one
            // literal byte is written instead.
            if (length >= 3) {
                // For example, distance 10 and length 5 write (10 << 4) + 2 = 0x00A2 as 00 A2.
                PutBigEndianWord(dst + y, unsigned(((x - entry) << 4) + (length - 3)));
                y += 2;
                x += length;
                command = (command << 1) | 1;
            } else {
                dst[y++] = src[x++];
                command <<= 1;
            }
        }
        ++bits;
    }
    // The last command word is shifted so its used bits sit at the top; five items, for example,
    // leave command << 11.
    PutBigEndianWord(dst + z, (command << (16 - bits)) & 0xFFFF);
    // Output larger than the input falls back to the stored form; this includes an empty block,
    // where y is still 3 and the result is just the flag byte.
    if (y > size) {
        if (size > 0)
            std::memcpy(dst + 1, src, size);
        dst[0] = LZRWStored;
        return std::uint16_t(size + 1);
    }
    return std::uint16_t(y);
}

// Expands one block written by LZRWCompressBuffer into destination and returns its length;
// malformed input throws through Damaged before any out-of-bounds read or write.
std::uint16_t LZRWDecompressBuffer(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination)
{
    const std::size_t size = source.size();
    if (size == 0 || size > LZRWMaxSource + 1)
        Damaged();
    const std::uint8_t *src = source.data();
    std::uint8_t *dst = destination.data();
    const std::size_t capacity = destination.size();
    if (src[0] == LZRWStored) {
        if (size - 1 > capacity)
            Damaged();
        if (size > 1)
            std::memcpy(dst, src + 1, size - 1);
        return std::uint16_t(size - 1);
    }
    if (src[0] != LZRWCompressed || size < 3)
        Damaged();

    unsigned command = (unsigned(src[1]) << 8) | src[2];
    // bits counts the items that command still describes; the top bit of command belongs to the
    // next item.
    int bits = 16;
    std::size_t x = 3, y = 0;
    while (x < size) {
        // A new command word is read when the last one is used up; a block may end right after
        // that word, which ends the loop.
        if (bits == 0) {
            if (x + 2 > size)
                Damaged();
            command = (unsigned(src[x]) << 8) | src[x + 1];
            x += 2;
            bits = 16;
            if (x >= size)
                break;
        }
        if ((command & 0x8000) == 0) {
            if (y >= capacity)
                Damaged();
            dst[y++] = src[x++];
        } else {
            if (x + 2 > size)
                Damaged();
            // A zero distance can only be a run, because a back reference always points at least
            // one byte back.
            const std::size_t distance = (std::size_t(src[x]) << 4) | (src[x + 1] >> 4);
            if (distance == 0) {
                if (x + 4 > size)
                    Damaged();
                const std::size_t run = ((std::size_t(src[x + 1]) << 8) | src[x + 2]) + MinRun;
                if (run > capacity - y)
                    Damaged();
                std::memset(dst + y, src[x + 3], run);
                y += run;
                x += 4;
            } else {
                const std::size_t length = (src[x + 1] & 0x0F) + 3;
                if (distance > y || length > capacity - y)
                    Damaged();
                std::uint8_t *to = dst + y;
                const std::uint8_t *from = to - distance;
                // A distance of at least 8 keeps each chunk's source entirely in bytes written
                // before that chunk.
                if (distance >= 8 && length + 8 <= capacity - y) {
                    // Eight bytes at a time from bytes already written; the last chunk may run
                    // up to seven bytes past the copy, still inside the destination, and those
                    // are written again by what follows.
                    for (std::size_t i = 0; i < length; i += 8)
                        std::memcpy(to + i, from + i, 8);
                } else {
                    // Byte by byte: an overlapping copy repeats what it has just written.
                    for (std::size_t i = 0; i < length; ++i)
                        to[i] = from[i];
                }
                y += length;
                x += 2;
            }
        }
        // Moves the next item's bit into the top position, masked back to 16 bits.
        command = (command << 1) & 0xFFFF;
        --bits;
    }
    // The result must fit the 16-bit return value.
    if (y > 0xFFFF)
        Damaged();
    return std::uint16_t(y);
}

// Scales source by a single factor so it fits destination, placed at destination's top-left
// corner. For example, 200 × 100 into 50 × 50 uses min(0.25, 0.5) and gives 50 × 25. Sizes are
// truncated, and an empty source gives an empty rectangle.
QRect FitRectProportional(const QRect &source, const QRect &destination)
{
    if (source.width() <= 0 || source.height() <= 0)
        return {destination.topLeft(), QSize(0, 0)};
    const double scale = std::min(double(destination.width()) / source.width(),
                                  double(destination.height()) / source.height());
    return {destination.topLeft(), QSize(int(source.width() * scale), int(source.height() * scale))};
}

void RectSize(const QRect &rect, int &width, int &height)
{
    width = rect.width();
    height = rect.height();
}

// Both inner's top-left corner and the point at x + width, y + height, just past its bottom-right
// pixel, must lie in outer.
bool RectInRect(const QRect &inner, const QRect &outer)
{
    return outer.contains(inner.topLeft()) &&
           outer.contains(QPoint(inner.x() + inner.width(), inner.y() + inner.height()));
}

// Replaces rect with the size of the box that holds it when rotated by angle degrees about its
// centre, placed at the origin; angle 0 leaves rect unchanged, position included. For example, 100
// × 50 at 90 degrees gives corners at x ± 25 and y ± 50, so the box is 50 × 100. Half sizes are
// truncated, so an odd side loses a pixel.
void RotatedRectBounds(QRect &rect, int angle)
{
    if (angle == 0)
        return;
    const double radians = angle * M_PI / 180.0;
    const double c = std::cos(radians), s = std::sin(radians);
    const int hw = rect.width() / 2, hh = rect.height() / 2;
    const int cx = rect.x() + hw, cy = rect.y() + hh;
    // Rounded to nearest, halves to even, as the rounding mode of the platform does.
    const auto round = [](double value) { return int(std::nearbyint(value)); };
    const int a = round(hw * c - hh * s), b = round(hw * c + hh * s);
    const int p = round(hw * s - hh * c), q = round(hw * s + hh * c);
    const int xs[] = {cx - a, cx - b, cx + b, cx + a};
    const int ys[] = {cy + p, cy + q, cy - q, cy - p};
    const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [minY, maxY] = std::minmax_element(std::begin(ys), std::end(ys));
    rect = QRect(0, 0, *maxX - *minX, *maxY - *minY);
}

// These three return 0 for an empty span.
int MaxIntValue(std::span<const int> values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

int MinIntValue(std::span<const int> values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double MinExtValue(std::span<const double> values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

QString ProgramDirectory()
{
    return AddBackslash(ProgramFolder());
}

QString WindowsDirectory()
{
    return AddBackslash(ConfigFolder());
}

QString SystemDirectory()
{
    return AddBackslash(QStringLiteral("/etc"));
}

// ppFixed has no folder and gives an empty string. The other folders go through RemoveBackslash,
// and AddBackslash is applied again only when withDelimiter is set.
QString PrefixPath(TStyPathPrefix prefix, bool withDelimiter)
{
    QString folder;
    switch (prefix) {
    case ppWindows:
        folder = WindowsDirectory();
        break;
    case ppSystem:
        folder = SystemDirectory();
        break;
    case ppProgram:
        folder = ProgramDirectory();
        break;
    case ppFixed:
        return {};
    }
    return withDelimiter ? AddBackslash(RemoveBackslash(folder)) : RemoveBackslash(folder);
}

} // namespace tav::styled
