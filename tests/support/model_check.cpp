/*
 * While a model is under test, takes over the process-wide Qt message handler, keeps the model
 * tester's messages in one shared list and hands the rest to the former handler. List and former
 * handler are static because a Qt message handler is a plain function without an object, so two
 * checks must not overlap.
 */
#include "support/model_check.h"

#include <QAbstractItemModelTester>

namespace talmo::test {

namespace {

QStringList& reported()
{
    static QStringList list;
    return list;
}

QtMessageHandler& previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "qt.modeltest") == 0 && type != QtDebugMsg) {
        reported().append(message);
        return;
    }
    if (previousHandler())
        previousHandler()(type, context, message);
}

} // namespace

ModelCheck::ModelCheck(QAbstractItemModel* model)
{
    reported().clear();
    m_previous = qInstallMessageHandler(collect);
    previousHandler() = m_previous;
    // Created once the handler is in place, since the tester's constructor already checks the
    // model.
    m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    m_tester->setUseFetchMore(false);
}

ModelCheck::~ModelCheck()
{
    m_tester.reset();
    qInstallMessageHandler(m_previous);
    previousHandler() = nullptr;
}

QStringList ModelCheck::failures() const
{
    return reported();
}

} // namespace talmo::test
