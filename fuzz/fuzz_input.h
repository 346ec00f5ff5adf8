#pragma once

#include "fuzz_targets.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstring>
#include <span>

namespace talmo::fuzz {

// Reads fixed-size numbers from the front of an input; past its end every
// read gives zero, so any byte string is a valid input.
class FuzzInput {
public:
    explicit FuzzInput(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    template <class T>
    T take()
    {
        T value{};
        const std::size_t n = std::min(sizeof(T), m_bytes.size());
        std::memcpy(&value, m_bytes.data(), n);
        m_bytes = m_bytes.subspan(n);
        return value;
    }

    // `length` bytes (fewer at the end) read as UTF-8.
    QString text(std::size_t length)
    {
        const std::size_t n = std::min(length, m_bytes.size());
        const QString result = QString::fromUtf8(reinterpret_cast<const char*>(m_bytes.data()), static_cast<qsizetype>(n));
        m_bytes = m_bytes.subspan(n);
        return result;
    }

    // What is left, read as UTF-8 (embedded NULs kept).
    QString rest() { return text(m_bytes.size()); }

    // What is left, read as UTF-8 in which an encoded surrogate (ED A0 80 to
    // ED BF BF) stands for itself: the only way bytes can give a text with a
    // lone surrogate, which a pasted text may hold.
    QString restWithSurrogates()
    {
        const auto* data = reinterpret_cast<const char*>(m_bytes.data());
        const qsizetype n = static_cast<qsizetype>(m_bytes.size());
        QString result;
        qsizetype from = 0;
        for (qsizetype i = 0; i + 2 < n; ++i) {
            const auto b0 = static_cast<unsigned char>(data[i]);
            const auto b1 = static_cast<unsigned char>(data[i + 1]);
            const auto b2 = static_cast<unsigned char>(data[i + 2]);
            if (b0 != 0xED || b1 < 0xA0 || b1 > 0xBF || b2 < 0x80 || b2 > 0xBF)
                continue;
            result += QString::fromUtf8(data + from, i - from);
            result += QChar(char16_t(0xD000 | ((b1 & 0x3F) << 6) | (b2 & 0x3F)));
            i += 2;
            from = i + 1;
        }
        result += QString::fromUtf8(data + from, n - from);
        m_bytes = {};
        return result;
    }

    // What is left, cut at every 0xFF byte (never part of UTF-8) into texts.
    QStringList fields()
    {
        QStringList result;
        const QByteArray all(reinterpret_cast<const char*>(m_bytes.data()), static_cast<qsizetype>(m_bytes.size()));
        for (const QByteArray& part : all.split('\xff'))
            result.append(QString::fromUtf8(part));
        m_bytes = {};
        return result;
    }

    bool empty() const { return m_bytes.empty(); }

private:
    std::span<const std::uint8_t> m_bytes;
};

// Throws PropertyViolation unless `condition` holds; `message` (a callable
// giving the text) runs only on failure, as the checks run millions of times.
template <class Message>
void require(bool condition, Message&& message)
{
    if (!condition)
        throw PropertyViolation(QString(message()).toStdString());
}

} // namespace talmo::fuzz
