/*
 * Drives SANE scanners: lists the devices and scans pages, turning each frame of scanner bytes
 * into a grey image handed to a callback. Both public calls hold a Session, which takes one
 * process-wide lock and keeps SANE initialised for its lifetime, so listing and scanning never
 * overlap. ScanPages opens the device, asks for a grey mode, a one-sided feeder and the resolution
 * nearest ScanResolution, then loops: start a frame, read its bytes in chunks, convert them with
 * toImage and pass the page on, numbered from 1. Without a feeder it stops after one page.
 */
#include "judging/cardscanner.h"

#include <QMutex>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <cmath>
#include <cstring>

namespace judging {

namespace {

// SANE is started and ended once at a time in a process: looking for scanners and scanning
// take their turns.
QMutex& saneLock()
{
    // Built on first use and shared by every Session.
    static QMutex lock;
    return lock;
}

class Session
{
public:
    // The guard is taken before sane_init, so a second Session waits here until the first is
    // destroyed.
    Session() : m_guard(&saneLock())
    {
        SANE_Int version = 0;
        m_started = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    // sane_exit runs in the body, before m_guard is destroyed, so the lock is released only after
    // SANE has ended.
    ~Session()
    {
        if (m_started)
            sane_exit();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    bool started() const { return m_started; }

private:
    // Holds saneLock() for as long as the Session lives.
    QMutexLocker<QMutex> m_guard;
    bool m_started = false;
};

QString statusText(SANE_Status status)
{
    return QString::fromLocal8Bit(sane_strstatus(status));
}

// The option of that name a frontend may set now, or 0.
int option(SANE_Handle handle, const char* name, const SANE_Option_Descriptor** descriptor)
{
    // Option 0 holds the number of options; the loop skips it, which leaves 0 free to mean "not
    // found".
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return 0;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(handle, i);
        // A matching name that is inactive or read-only also gives 0.
        if (d && d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap) && SANE_OPTION_IS_SETTABLE(d->cap)) {
            *descriptor = d;
            return i;
        }
    }
    return 0;
}

// Sets a string option to the first of its listed values that `wanted` accepts; the value set.
QString chooseString(SANE_Handle handle, const char* name, const std::function<bool(const QString&)>& wanted)
{
    const SANE_Option_Descriptor* d = nullptr;
    const int index = option(handle, name, &d);
    // Only string options limited to a list are chosen; an empty result means nothing was set.
    if (!index || d->type != SANE_TYPE_STRING || d->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return {};
    for (const SANE_String_Const* value = d->constraint.string_list; *value; ++value) {
        const QString text = QString::fromLatin1(*value);
        if (!wanted(text))
            continue;
        // SANE takes a buffer of the option's declared size: with size 32 and "Gray", four letters
        // are followed by 28 zero bytes.
        QByteArray buffer(std::max<qsizetype>(d->size, qsizetype(std::strlen(*value)) + 1), '\0');
        std::memcpy(buffer.data(), *value, std::strlen(*value));
        // If the backend refuses a value, the next accepted value in the list is tried.
        if (sane_control_option(handle, index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr) == SANE_STATUS_GOOD)
            return text;
    }
    return {};
}

// Sets the resolution the scanner is nearest to; the one it then scans at.
int setResolution(SANE_Handle handle, int dpi)
{
    const SANE_Option_Descriptor* d = nullptr;
    const int index = option(handle, SANE_NAME_SCAN_RESOLUTION, &d);
    if (!index || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED))
        return 0;
    const bool fixed = d->type == SANE_TYPE_FIXED;
    // A fixed option is compared in SANE_FIX units, the same as its listed values.
    SANE_Word value = fixed ? SANE_FIX(dpi) : dpi;
    // word_list[0] is the count and the values follow. With {3, 150, 300, 600} and 400 wanted, 300
    // wins (100 away against 200); on a tie the earlier value stays.
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list[0] > 0) {
        // The listed resolution nearest to the one wanted.
        const SANE_Word* list = d->constraint.word_list;
        SANE_Word best = list[1];
        for (SANE_Word i = 1; i <= list[0]; ++i)
            if (std::abs(list[i] - value) < std::abs(best - value))
                best = list[i];
        value = best;
    }
    // The set's status is ignored: the value read back is what the scanner will use, as it may
    // round.
    sane_control_option(handle, index, SANE_ACTION_SET_VALUE, &value, nullptr);
    if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
        return 0;
    return fixed ? int(std::lround(SANE_UNFIX(value))) : int(value);
}

// One frame of the scanner's bytes as a grey picture.
QImage toImage(const SANE_Parameters& p, const std::vector<uchar>& data, int dpi)
{
    const int perLine = p.bytes_per_line;
    if (perLine <= 0 || p.pixels_per_line <= 0)
        return {};
    // When the line count is unknown (not above 0), every full line received is used; otherwise
    // the count is clipped to the data that arrived. A partial last line is dropped.
    const int lines = p.lines > 0 ? std::min<int>(p.lines, int(data.size() / std::size_t(perLine))) : int(data.size() / std::size_t(perLine));
    if (lines <= 0)
        return {};
    const bool rgb = p.format == SANE_FRAME_RGB;
    QImage image(p.pixels_per_line, lines, QImage::Format_Grayscale8);
    for (int y = 0; y < lines; ++y) {
        const uchar* in = data.data() + std::size_t(y) * std::size_t(perLine);
        uchar* out = image.scanLine(y);
        for (int x = 0; x < p.pixels_per_line; ++x) {
            // i counts samples within the line; an RGB pixel x uses samples 3x to 3x+2.
            const auto sample = [&](int i) -> int {
                switch (p.depth) {
                // Bits are packed from the top bit first.
                case 1: return (in[i / 8] >> (7 - i % 8)) & 1 ? 0 : 255; // a set bit is black
                // Keeps the high byte: 0x8040 becomes 0x80, that is 128.
                case 16: return reinterpret_cast<const quint16*>(in)[i] >> 8;
                default: return in[i];
                }
            };
            out[x] = uchar(rgb ? qGray(sample(3 * x), sample(3 * x + 1), sample(3 * x + 2)) : sample(x));
        }
    }
    if (dpi > 0) {
        // Dots per metre from dots per inch: 300 / 0.0254 ≈ 11811.
        image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    }
    return image;
}

} // namespace

std::vector<ScannerDevice> FindScanners()
{
    std::vector<ScannerDevice> found;
    // The device list from sane_get_devices is valid only until sane_exit, so the Session outlives
    // its use.
    const Session session;
    if (!session.started())
        return found;
    const SANE_Device** list = nullptr;
    // SANE_FALSE also asks for network scanners, not only local ones.
    if (sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return found;
    for (; *list; ++list)
        found.push_back({QString::fromLocal8Bit((*list)->name),
                         QStringLiteral("%1 %2").arg(QString::fromLocal8Bit((*list)->vendor), QString::fromLocal8Bit((*list)->model))});
    return found;
}

ScanOutcome ScanPages(const QString& device, const std::function<void(const QImage&, int)>& page,
                      const std::function<bool()>& keepGoing)
{
    ScanOutcome outcome;
    const Session session;
    if (!session.started()) {
        outcome.error = QStringLiteral("the scanner software could not start");
        return outcome;
    }
    SANE_Handle handle = nullptr;
    const QByteArray name = device.toLocal8Bit();
    if (const SANE_Status s = sane_open(name.constData(), &handle); s != SANE_STATUS_GOOD) {
        outcome.error = QStringLiteral("cannot open the scanner %1: %2").arg(device, statusText(s));
        return outcome;
    }
    // The result is ignored: with no grey mode the scanner keeps its mode, and toImage still
    // reduces RGB to grey.
    chooseString(handle, SANE_NAME_SCAN_MODE, [](const QString& mode) {
        return mode.startsWith(QLatin1String("Gray"), Qt::CaseInsensitive) || mode.startsWith(QLatin1String("Grey"), Qt::CaseInsensitive);
    });
    // The feeder, one side: the cards are printed on one side only.
    const bool feeder = !chooseString(handle, SANE_NAME_SCAN_SOURCE, [](const QString& source) {
                             return (source.contains(QLatin1String("ADF"), Qt::CaseInsensitive)
                                     || source.contains(QLatin1String("Feeder"), Qt::CaseInsensitive))
                                    && !source.contains(QLatin1String("Duplex"), Qt::CaseInsensitive)
                                    && !source.contains(QLatin1String("Back"), Qt::CaseInsensitive);
                         }).isEmpty();
    // 0 when the resolution cannot be read; the pages then carry no resolution.
    const int dpi = setResolution(handle, ScanResolution);
    // An empty keepGoing never stops the scan.
    const auto stopped = [&] { return keepGoing && !keepGoing(); };
    std::vector<uchar> data;
    std::vector<uchar> chunk(64 * 1024);
    while (!outcome.cancelled && outcome.error.isEmpty()) {
        if (stopped()) {
            outcome.cancelled = true;
            break;
        }
        const SANE_Status started = sane_start(handle);
        // No pages after at least one page is the feeder running empty, the normal end.
        if (started == SANE_STATUS_NO_DOCS) {
            if (outcome.pages == 0)
                outcome.error = QStringLiteral("the scanner has no pages to scan");
            break;
        }
        if (started != SANE_STATUS_GOOD) {
            outcome.error = QStringLiteral("the scanner stopped: %1").arg(statusText(started));
            break;
        }
        SANE_Parameters parameters{};
        sane_get_parameters(handle, &parameters);
        // Frames sent as separate red, green and blue passes are refused.
        if (parameters.format != SANE_FRAME_GRAY && parameters.format != SANE_FRAME_RGB) {
            outcome.error = QStringLiteral("the scanner sends its colours one at a time; set it to grey");
            break;
        }
        data.clear();
        for (;;) {
            if (stopped()) {
                outcome.cancelled = true;
                break;
            }
            SANE_Int length = 0;
            const SANE_Status s = sane_read(handle, chunk.data(), SANE_Int(chunk.size()), &length);
            if (s == SANE_STATUS_EOF)
                break;
            if (s != SANE_STATUS_GOOD) {
                outcome.error = QStringLiteral("the scanner stopped: %1").arg(statusText(s));
                break;
            }
            // Only the `length` bytes that were read are kept.
            data.insert(data.end(), chunk.begin(), chunk.begin() + length);
        }
        if (outcome.cancelled || !outcome.error.isEmpty())
            break;
        // Asked again now that the frame is read, as the first answer may have left the line count
        // unknown.
        sane_get_parameters(handle, &parameters);
        const QImage image = toImage(parameters, data, dpi);
        // A null image is skipped without using a page number.
        if (!image.isNull())
            page(image, ++outcome.pages);
        // A flatbed scans a single page.
        if (!feeder)
            break;
    }
    // Reached on every path after the open, including errors and cancelling, so any frame in
    // progress is ended before the device is closed.
    sane_cancel(handle);
    sane_close(handle);
    return outcome;
}

} // namespace judging
