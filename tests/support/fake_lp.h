#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talmo::test {

// Puts a stand-in for lp first on PATH for the lifetime of the object; the
// script given is its body.
class FakeLp {
public:
    explicit FakeLp(const QByteArray& script)
    {
        const QString path = dir.filePath(QStringLiteral("lp"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + script) < 0)
            ADD_FAILURE() << "cannot write " << path.toStdString();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        file.close();
        savedPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + savedPath);
    }
    ~FakeLp() { qputenv("PATH", savedPath); }
    FakeLp(const FakeLp&) = delete;
    FakeLp& operator=(const FakeLp&) = delete;

    // A stand-in that keeps its arguments in "args" and the job in "data".
    static QByteArray recording()
    {
        return "echo \"$@\" > \"$(dirname \"$0\")/args\"\ncat > \"$(dirname \"$0\")/data\"\n";
    }

    QString filePath(const QString& name) const { return dir.filePath(name); }
    bool wasCalled() const { return QFile::exists(filePath(QStringLiteral("args"))); }

private:
    QTemporaryDir dir;
    QByteArray savedPath;
};

} // namespace talmo::test
