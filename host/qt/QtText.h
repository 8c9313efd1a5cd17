// The component's text is single-byte (every byte 0x00-0xFF is a character of
// its own); Qt's is Unicode. These convert between the two through Latin-1, so
// that every byte survives a trip through a Qt widget.
#pragma once

#include <QString>

#include <string>

namespace vedra {

inline QString FromBytes(const std::string& bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Characters beyond Latin-1 become '?'.
inline std::string ToBytes(const QString& text)
{
    QByteArray latin1 = text.toLatin1();
    return std::string(latin1.constData(), static_cast<size_t>(latin1.size()));
}

}  // namespace vedra
