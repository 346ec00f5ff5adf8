// The grid texts' translation file.
#include "platform/i18n/localizer.h"
#include "support/printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using talmo::i18n::Localizer;

namespace {

// Each call reuses one file name, and WriteOnly alone truncates, so a row never sees text from the
// row before. The local QFile closes on return, which flushes the bytes before the caller loads
// the path.
QString writeFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath("traducaodevexpress.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

TEST(Localizer, SelectsTheLanguageAtAnIndexBroughtDownToTheLast)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray file;
        int index;
        QString language;
        QString text;
    };
    // Index 1 picks Spanish when there are two sections but comes down to 0 when there is one, as
    // 5 does for English alone. An empty section still counts as a language, so that localizer is
    // active while its text is the fallback.
    const Case cases[] = {
        {"[Portuguese]\nsGridNoData=<Sem dados>\n[Spanish]\nsGridNoData=<Sin datos>\n", 1, "Spanish", "<Sin datos>"},
        {"[Portuguese]\nsGridNoData=<Sem dados>\n", 1, "Portuguese", "<Sem dados>"},
        {"; only comments\n[English]\n", 5, "English", "fallback"},
    };
    for (const Case& c : cases) {
        Localizer localizer;
        localizer.loadFromFile(writeFile(dir, c.file));
        localizer.setLanguageIndex(c.index);
        EXPECT_TRUE(localizer.active());
        EXPECT_EQ(localizer.languages().at(localizer.languageIndex()), c.language);
        EXPECT_EQ(localizer.text("sGridNoData", "fallback"), c.text);
    }
}

TEST(Localizer, AMalformedFileIsAnErrorAndLeavesTheBuiltInTexts)
{
    QTemporaryDir dir;
    Localizer localizer;
    // The key stands before any section header, which is enough to refuse the file.
    EXPECT_THROW(localizer.loadFromFile(writeFile(dir, "sGridNoData=<Sem dados>\n")), std::runtime_error);
    EXPECT_THROW(localizer.loadFromFile(dir.filePath("nao-existe.ini")), std::runtime_error);
    EXPECT_FALSE(localizer.active());
    EXPECT_EQ(localizer.text("sGridNoData", "built-in"), "built-in");
}

} // namespace
