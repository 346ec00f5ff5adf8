/*
 * Builds the SELECT statements for the host's lookup dialogs from a fixed list of tables, each
 * described by its columns, source and name column.
 */
#include "host_lookups.h"

QString HostLookupTable::statement() const
{
    return QStringLiteral("select %1 from %2").arg(columns, from);
}

QString HostLookupTable::wordSearchStatement() const
{
    // Only the column is put in upper case here, so the bound word must be too, along with any %
    // wildcards.
    return statement() + QStringLiteral(" where upper(%1) like :WordSearch").arg(nameColumn);
}

QString HostLookupTable::multiSelectStatement() const
{
    // The constant 0 gives each row a selection column that starts unticked.
    return QStringLiteral("select 0 SEL, %1 from %2").arg(columns, from);
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
const std::vector<HostLookupTable>& hostLookupTables()
{
    // The titles hold accents: the texts are UTF-8, as every text of the host.
    static const std::vector<HostLookupTable> tables{
        {QStringLiteral("Clientes"), QStringLiteral("codigo_cliente \"Código\", nome \"Nome\", cidade \"Cidade\", uf \"UF\""),
         QStringLiteral("talmo_ven.cliente"), QStringLiteral("nome"), QStringLiteral("Nome")},
        {QStringLiteral("Produtos"),
         QStringLiteral("codigo_produto \"Código\", descricao \"Descrição\", codigo_unidade_medida \"Unidade\""),
         QStringLiteral("talmo_ven.produto"), QStringLiteral("descricao"), QStringLiteral("Descrição")},
        {QStringLiteral("Representantes"),
         QStringLiteral("codigo_representante \"Código\", razao_social \"Razão Social\", nome_fantasia \"Nome Fantasia\""),
         QStringLiteral("talmo_fin.representante"), QStringLiteral("razao_social"), QStringLiteral("Razão Social")},
    };
    return tables;
}
