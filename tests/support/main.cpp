#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every test starts with an empty settings store of its own: what one test's
// windows remember never reaches the next one, nor the settings of whoever
// runs the tests.
class FreshSettings : public ::testing::EmptyTestEventListener {
public:
    explicit FreshSettings(const QString& folder) : m_folder(folder)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

private:
    QString m_folder;
};

} // namespace

// Widgets need a QApplication for the whole test run, as the host provides one.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const QTemporaryDir settings;
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettings(settings.filePath(QStringLiteral("config"))));
    return RUN_ALL_TESTS();
}
