#pragma once

#include <QStringList>
#include <QtGlobal>
#include <memory>

class QAbstractItemModel;
class QAbstractItemModelTester;

namespace talmo::test {

// Runs a model under QAbstractItemModelTester for the life of the object and
// collects what the tester finds wrong instead of ending the process.
class ModelCheck {
public:
    // `fetchMore`: whether the tester itself fetches more rows while it checks.
    explicit ModelCheck(QAbstractItemModel* model, bool fetchMore = true);
    ~ModelCheck();
    ModelCheck(const ModelCheck&) = delete;
    ModelCheck& operator=(const ModelCheck&) = delete;

    QStringList failures() const;

private:
    QtMessageHandler m_previous;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace talmo::test
