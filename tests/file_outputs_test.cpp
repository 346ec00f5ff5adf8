// Every file a report window or a character-page printer writes, on a full
// disk, over special files, through links and under the longest names: the
// earlier file stays byte for byte unless the new one is complete, and the
// clerk is told why.
#include "export_fixture.h"
#include "platform/textprint/rdprint.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPrinter>

#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using talmo::test::FullDisk;
using talmo::test::MessageBoxes;

namespace {

// Runs the same checks over a table of writers, each reduced to a function that takes a path. The
// tests call writers() for the table and run() to turn one write into an Outcome, then look at the
// folder itself.
class FileOutputs : public talmo::test::ExportFixture {
protected:
    // The name goes into the trace of a failing check, since one test body covers all the writers.
    struct Writer {
        const char* name;
        std::function<void(const QString&)> write;
        // The message that says it worked, when the writer shows one.
        QString success;
    };
    // What the clerk is told: the failure (thrown, or shown in a message
    // box), and every message box but the question about replacing.
    struct Outcome {
        QString failure;
        QStringList messages;
    };

    // The lambdas hold this fixture's pointer and use its report, query and window, so the list
    // must not outlive the test. The report is shared: the device type and file name set by the
    // first writer are still on it when the later ones use it.
    std::vector<Writer> writers()
    {
        using talmo::textprint::OutputKind;
        // Calling this with a kind gives back a writer for that kind. The kind is captured by
        // value because the returned lambda is used after the call has ended.
        auto pages = [](OutputKind kind) {
            return [kind](const QString& path) {
                talmo::textprint::RDprint printer;
                printer.setOutputFile(path, kind);
                printer.Abrir();
                printer.Imp(1, 1, QStringLiteral("ESPELHO DA NOTA FISCAL 000451"));
                printer.Fechar();
            };
        };
        return {
            {"report PDF device",
             [this](const QString& path) {
                 r->setDeviceType(talmo::report::dtPDF);
                 r->setOutputFileName(path);
                 r->Print();
             },
             {}},
            {"report printed to a PDF file",
             [this](const QString& path) {
                 QPrinter printer;
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(path);
                 // Generates the pages and sends them through a QPrinter, so the file is written
                 // by way of the printer and not by the report's own device.
                 talmo::report::Report::printDocument(*r->generate(), printer);
             },
             {}},
            {"exportar_pdf", [this](const QString& path) { w->exportar_pdf(r.get(), path); }, exported()},
            {"exportar_excel", [this](const QString& path) { w->exportar_excel(q, path, 0); }, exported()},
            {"exportar_excel2", [this](const QString& path) { w->exportar_excel2(q, path); }, concluded()},
            {"character pages PDF", pages(OutputKind::Pdf), {}},
            {"character pages ESC/P", pages(OutputKind::EscP), {}},
            {"character pages dump", pages(OutputKind::PageDump), {}},
        };
    }

    // Runs one writer and gathers its failure, whichever way it is reported, so the tests need not
    // know which writers throw and which show a message box.
    Outcome run(const Writer& writer, const QString& path)
    {
        Outcome out;
        // Yes to replacing what is there, no to opening the spreadsheet.
        MessageBoxes boxes(QFileInfo::exists(path) ? QList{QMessageBox::Yes, QMessageBox::No} : QList{QMessageBox::No});
        try {
            writer.write(path);
        } catch (const std::exception& e) {
            // Anything not derived from std::exception passes through and fails the test.
            out.failure = QString::fromUtf8(e.what());
        }
        for (const QString& text : boxes.texts()) {
            if (text == overwrite())
                continue;
            out.messages << text;
            // Only the beginning is compared, because the reason and the path follow the fixed
            // sentence. The text stays in the messages as well.
            if (text.startsWith(failed()))
                out.failure = text;
        }
        return out;
    }

    // Uses lstat, so a link is reported as a link and not as what it points to. Zero means the
    // path could not be examined; it matches none of the file kinds.
    static mode_t kindOf(const QString& path)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
    }
    // Unlike files(), this also lists folders and, through QDir::System, pipes, device nodes and
    // broken links.
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
};

TEST_F(FileOutputs, AFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        // Each writer gets its own disk, so nothing left by one can change the result of the next.
        FullDisk disk;
        disk.put("saida", "arquivo de ontem");
        disk.fill();
        const Outcome out = run(writer, disk.filePath("saida"));
        // Both the system's reason and the path must be in the message: the reason alone would not
        // say which file failed.
        EXPECT_TRUE(out.failure.contains(disk.reason())) << "the system's reason: " << out.failure.toStdString();
        EXPECT_TRUE(out.failure.contains(disk.filePath("saida"))) << out.failure.toStdString();
        if (!writer.success.isEmpty()) {
            EXPECT_FALSE(out.messages.contains(writer.success)) << "a failure told as a success";
        }
        EXPECT_EQ(contents(disk.filePath("saida")), "arquivo de ontem");
        // A partly written temporary file beside the target would show up here, hidden or not.
        EXPECT_EQ(entries(disk.path()), QStringList{"saida"}) << "nothing of the failed write stays";
    }
}

TEST_F(FileOutputs, SpecialFilesAreRefusedBeforeWriting)
{
    const QString fifo = path("pipe");
    // Opening a pipe for writing can block until someone reads it, so a writer has to look at the
    // kind of file before opening it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    struct Case {
        QString path;
        const char* says;
        mode_t kind;
    };
    std::vector<Case> cases{{fifo, "FIFO", S_IFIFO}};
    // The node of /dev/full, made here.
    const QString device = path("full");
    // Device 1, 7 is /dev/full on Linux. Creating a node needs privileges; without them only the
    // pipe case runs, and the output says so.
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        // The link must be judged by what it points to, so the same words are expected as for the
        // node itself.
        ASSERT_TRUE(QFile::link(device, path("ligacao")));
        cases.push_back({device, "dispositivo de caracteres", S_IFCHR});
        cases.push_back({path("ligacao"), "dispositivo de caracteres", S_IFCHR});
    } else {
        std::cout << "mknod is not allowed here: no device node case ran\n";
    }
    // Taken once, after all the special files exist, so every later listing must match it exactly.
    const QStringList before = entries(dir.path());
    for (const Writer& writer : writers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(writer.name) + " to " + c.path.toStdString());
            const Outcome out = run(writer, c.path);
            EXPECT_TRUE(out.failure.contains(QString::fromUtf8(c.says))) << out.failure.toStdString();
            if (!writer.success.isEmpty()) {
                EXPECT_FALSE(out.messages.contains(writer.success));
            }
            // The path is resolved first so that the link case examines the node. If the node were
            // gone, the resolved path would be empty and the kind 0.
            EXPECT_EQ(kindOf(QFileInfo(c.path).canonicalFilePath()), c.kind) << "the node is still there";
            EXPECT_EQ(entries(dir.path()), before) << "nothing was written beside it";
        }
    }
}

TEST_F(FileOutputs, ALinkIsWrittenThroughAndStaysALink)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("arquivos"));
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        const QString target = path("arquivos/saida");
        // Written anew for each writer, because the previous one has replaced the contents.
        writeFile(target, "arquivo de ontem");
        const QString link = path("atalho");
        // Removes the link itself, not its target. In the first round there is nothing to remove,
        // and the result is ignored.
        QFile::remove(link);
        // The target is relative, so it resolves from the folder that holds the link and not from
        // the working directory.
        ASSERT_EQ(::symlink("arquivos/saida", QFile::encodeName(link).constData()), 0);
        const Outcome out = run(writer, link);
        EXPECT_EQ(out.failure, "");
        EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link was replaced by a file";
        EXPECT_NE(contents(target), "arquivo de ontem");
        // The contents also differ when the file was merely emptied, so the size is checked too.
        EXPECT_GT(contents(target).size(), 0);
        // Anything temporary left beside the target, and not beside the link, is caught here.
        EXPECT_EQ(entries(path("arquivos")), QStringList{"saida"});
    }
}

// The character takes three bytes in UTF-8, so 81 of them make 243 and the extension brings the
// name to 248. With the usual limit of 255 bytes, a temporary name made by adding more than 7
// bytes would be refused.
TEST_F(FileOutputs, TheLongestNameAFolderTakes)
{
    // 248 bytes in UTF-8: the hidden file beside it must fit too.
    const QString name = QString(81, QChar(0x540D)) + QStringLiteral(".xlsx");
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        // Each writer starts without the file, so run() prepares no answer for the question about
        // replacing.
        QFile::remove(path(name));
        const Outcome out = run(writer, path(name));
        EXPECT_EQ(out.failure, "");
        EXPECT_GT(contents(path(name)).size(), 0);
        EXPECT_EQ(files(), QStringList{name});
    }
}

} // namespace
