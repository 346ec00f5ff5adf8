#include "fuzz_targets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using talmo::fuzz::Target;

namespace {

// Runs every file of a folder through the target; returns how many there were.
int replay(const Target& target, const QString& folder)
{
    int count = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
            continue;
        }
        const QByteArray bytes = file.readAll();
        ++count;
        SCOPED_TRACE(file.fileName().toStdString());
        try {
            target.run({reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
    return count;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {};

// The seeds keep each target's properties checked in every build, not only
// in the fuzzing one.
TEST_P(FuzzRegression, SeedsHoldTheProperties)
{
    EXPECT_GT(replay(GetParam(), QStringLiteral(TALMO_FUZZ_SEED_DIR "/%1").arg(QLatin1String(GetParam().name))), 0)
        << "no seed for the target";
}

TEST_P(FuzzRegression, InputsThatOnceFailedPass)
{
    replay(GetParam(), QStringLiteral(TALMO_TEST_DATA_DIR "/fuzz/%1").arg(QLatin1String(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(talmo::fuzz::kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
