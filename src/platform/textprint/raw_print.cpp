/*
 * Holds the printer name shared by the whole process and pipes raw bytes to the lp command,
 * waiting until it ends. sendRaw does not look at the stored name itself; its caller passes the
 * queue.
 */
#include "platform/textprint/raw_print.h"

#include "platform/textprint/page_model.h"

#include <QProcess>

namespace talmo::textprint {

namespace {
QString& printerName()
{
    static QString name;
    return name;
}
} // namespace

QString currentPrinterName()
{
    return printerName();
}

void setCurrentPrinterName(const QString& name)
{
    printerName() = name;
}

void sendRaw(const QByteArray& bytes, const QString& queue)
{
    QStringList arguments;
    if (!queue.isEmpty())
        arguments << QStringLiteral("-d") << queue;
    arguments << QStringLiteral("-o") << QStringLiteral("raw");

    QProcess lp;
    lp.start(QStringLiteral("lp"), arguments);
    if (!lp.waitForStarted())
        throw PrintError(QStringLiteral("Não foi possível executar lp: %1").arg(lp.errorString()));
    lp.write(bytes);
    // lp reads its input to the end, so without this close it would keep waiting for more and the
    // unlimited wait below would not return.
    lp.closeWriteChannel();
    lp.waitForFinished(-1);

    const QString message = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    // Checked before the exit code, which means something only after a normal exit.
    if (lp.exitStatus() != QProcess::NormalExit)
        throw PrintError(QStringLiteral("lp terminou de forma anormal: %1").arg(message.isEmpty() ? lp.errorString() : message));
    if (lp.exitCode() != 0)
        throw PrintError(QStringLiteral("lp falhou (código %1): %2").arg(lp.exitCode()).arg(message));
}

} // namespace talmo::textprint
