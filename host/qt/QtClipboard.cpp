/*
 * Carries the framework's clipboard formats over the system clipboard as MIME data. Set adds a
 * format to m_pending and publishes the whole collection again, so formats set one after another
 * are offered together until Empty starts afresh. Get and IsAvailable read the system clipboard
 * and not m_pending, so they also find what other programs put there. Text has its line ends
 * converted in both directions; other formats travel as plain bytes.
 */
#include "host/qt/QtClipboard.h"

#include "host/qt/QtText.h"
#include "platform/afx/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vedra {
namespace {

constexpr const char* kTextMime = "text/plain";

QString EncodedName(const std::string& name)
{
    static const char kHex[] = "0123456789ABCDEF";
    QString out;
    // "My Format" becomes "My_20Format". The underscore is itself written as _5F, so two names
    // never share an encoding. Unsigned, so that bytes from 0x80 up give valid indexes into kHex.
    for (unsigned char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain)
            out += QChar(c);
        else
            out += QString("_") + kHex[c >> 4] + kHex[c & 0xF];
    }
    return out;
}

}  // namespace

std::string PlatformLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF follows; a CR on its own stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

std::string EditorLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An LF already preceded by CR is left alone, so text that has CR LF throughout passes
        // unchanged.
        const bool lone = text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
        if (lone)
            out += '\r';
        out += text[i];
    }
    return out;
}

QString MimeTypeOfFormat(UINT format)
{
    if (format == CF_TEXT)
        return kTextMime;
    std::string name = GetClipboardFormatName(format);
    return name.empty() ? QString() : "application/x-vedra-clipboard-" + EncodedName(name);
}

void QtClipboard::Empty()
{
    m_pending.clear();
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::Set(UINT format, std::string bytes)
{
    if (MimeTypeOfFormat(format).isEmpty())
        return;
    // Without a NUL, find gives npos, the largest value, and min keeps the full size.
    if (format == CF_TEXT)
        bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    m_pending[format] = std::move(bytes);
    Publish();
}

// The clipboard takes over a new data object each time, holding every format set so far.
void QtClipboard::Publish()
{
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : m_pending) {
        if (format == CF_TEXT)
            data->setText(FromBytes(PlatformLineEnds(bytes)));
        else
            data->setData(MimeTypeOfFormat(format), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

std::optional<std::string> QtClipboard::Get(UINT format) const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QString mime = MimeTypeOfFormat(format);
    if (data == nullptr || mime.isEmpty())
        return std::nullopt;
    if (format == CF_TEXT) {
        if (!data->hasText())
            return std::nullopt;
        return EditorLineEnds(ToBytes(data->text()));
    }
    // A missing format gives nullopt, while one present without bytes gives an empty string.
    if (!data->hasFormat(mime))
        return std::nullopt;
    QByteArray bytes = data->data(mime);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool QtClipboard::IsAvailable(UINT format) const
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QString mime = MimeTypeOfFormat(format);
    if (data == nullptr || mime.isEmpty())
        return false;
    return format == CF_TEXT ? data->hasText() : data->hasFormat(mime);
}

}  // namespace vedra
