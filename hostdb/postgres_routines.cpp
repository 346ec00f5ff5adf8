// The packages and functions of the host database, as PL/pgSQL functions. A
// package routine OWNER.PACKAGE.NAME is the function OWNER.PACKAGE_NAME; the
// session state a package keeps (the current company) is a setting of the
// session.
#include "hostdb/host_database.h"
#include "hostdb/postgres_host.h"

#include <QStringList>

namespace talmo::hostdb {

namespace {

// An SQL literal of a pattern or text of the rule table.
QString literal(const char* text)
{
    return QStringLiteral("'") + QString::fromUtf8(text).replace(u'\'', QLatin1String("''")) + u'\'';
}

// mensagem_erro from the rule table both engines read.
QString messageFunction()
{
    QString body = QStringLiteral(
        "CREATE OR REPLACE FUNCTION talmo.pkg_erro_mensagem_erro(mensagem text) RETURNS text\n"
        "LANGUAGE plpgsql IMMUTABLE STRICT AS $$\n"
        "DECLARE\n"
        "  achado text[];\n"
        "  nome text;\n"
        "BEGIN\n");
    for (const MessageRule& rule : errorMessageRules()) {
        const QString text = QString::fromUtf8(rule.text);
        body += QStringLiteral("  achado := regexp_match(mensagem, ") + literal(rule.pattern)
                + QStringLiteral(");\n  IF achado IS NOT NULL THEN\n");
        if (text.contains(QLatin1String("%1"))) {
            // The name is in whichever alternative matched.
            body += QStringLiteral("    SELECT a INTO nome FROM unnest(achado) a WHERE a <> '' LIMIT 1;\n    RETURN replace(")
                    + literal(rule.text) + QStringLiteral(", '%1', coalesce(nome, 'informado'));\n");
        } else {
            body += QStringLiteral("    RETURN ") + literal(rule.text) + QStringLiteral(";\n");
        }
        body += QStringLiteral("  END IF;\n");
    }
    // Application errors carry their own text after the code.
    body += QStringLiteral("  achado := regexp_match(mensagem, ") + literal(kApplicationErrorPattern)
            + QStringLiteral(");\n"
                             "  IF achado IS NOT NULL THEN\n"
                             "    RETURN nullif(btrim(achado[1]), '');\n"
                             "  END IF;\n"
                             "  RETURN mensagem;\n"
                             "END $$");
    return body;
}

const char* const kRoutines[] = {
    // The session's current company, kept for the session as the package
    // variable is on Oracle.
    R"(CREATE OR REPLACE FUNCTION talmo.pkg_talmo_set_empresa(codigo numeric) RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('talmo.empresa', coalesce(trunc(codigo)::text, ''), false);
$$)",
    R"(CREATE OR REPLACE FUNCTION talmo.pkg_talmo_get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT nullif(current_setting('talmo.empresa', true), '')::integer;
$$)",
    R"(CREATE OR REPLACE FUNCTION talmo.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('talmo.nls', 'true', false);
$$)",
    R"(CREATE OR REPLACE FUNCTION talmo_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO talmo_fis.inconsistencia_contabilizacao
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro FROM talmo_fis.inconsistencia_pendente;
END $$)",
    R"(CREATE OR REPLACE FUNCTION talmo_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM talmo_fis.inconsistencia_pendente;
END $$)",
    // The premium of the type for the price-list line and payment condition:
    // a row naming the line or the condition wins over one that leaves it open.
    R"(CREATE OR REPLACE FUNCTION talmo_ven.pkg_comissao_calcula_premio_sobre_preco(tipo numeric, linha numeric,
  condicao numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT p.percentual / 100
                     FROM talmo_ven.premio_sobre_preco p
                    WHERE p.id_tipo_comissao = $1
                      AND (p.sequencial_item_tabela IS NULL OR p.sequencial_item_tabela = $2)
                      AND (p.codigo_condicao_pagamento IS NULL OR p.codigo_condicao_pagamento = $3)
                    ORDER BY (p.sequencial_item_tabela IS NULL)::int * 2 + (p.codigo_condicao_pagamento IS NULL)::int
                    LIMIT 1), 0);
$$)",
    // The number written in a free-text field: "R$ 1.234,56", "1234.56", "12,5%".
    R"(CREATE OR REPLACE FUNCTION talmo.transforma_valor(texto text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  s text := substring(texto from '-?[0-9][0-9.,]*');
  virgula int;
  ponto int;
  pontos int;
BEGIN
  IF s IS NULL THEN
    RETURN NULL;
  END IF;
  s := rtrim(s, '.,');
  virgula := CASE WHEN strpos(s, ',') > 0 THEN length(s) - strpos(reverse(s), ',') + 1 ELSE 0 END;
  ponto := CASE WHEN strpos(s, '.') > 0 THEN length(s) - strpos(reverse(s), '.') + 1 ELSE 0 END;
  pontos := length(s) - length(replace(s, '.', ''));
  IF virgula > ponto THEN
    s := replace(replace(s, '.', ''), ',', '.'); -- decimal comma, dots group thousands
  ELSIF ponto > virgula AND virgula > 0 THEN
    s := replace(s, ',', '');
  ELSIF ponto > 0 AND pontos > 1 THEN
    s := replace(s, '.', '');
  ELSIF ponto > 0 AND length(s) - ponto = 3 AND left(s, 2) <> '0.' THEN
    s := replace(s, '.', ''); -- "1.500": thousands, as people write them here
  END IF;
  IF s !~ '^-?[0-9]+(\.[0-9]+)?$' THEN
    RETURN 0;
  END IF;
  RETURN s::numeric;
END $$)",
    // SET ROLE ... IDENTIFIED BY: the role's password is checked by a function
    // that alone reads the passwords.
    R"(CREATE OR REPLACE FUNCTION talmo.senha_papel(papel text, senha text) RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT CASE WHEN count(*) = 0 THEN 0 WHEN bool_or(r.senha = $2) THEN 2 ELSE 1 END
    FROM talmo.role_senha r
   WHERE upper(r.role) = upper($1);
$$)",
    R"(CREATE OR REPLACE FUNCTION public.ora_set_role(papel text, senha text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  situacao integer := talmo.senha_papel(papel, senha);
BEGIN
  IF situacao = 0 THEN
    RAISE EXCEPTION 'ORA-01919: role ''%'' does not exist', upper(papel);
  ELSIF situacao = 1 OR senha IS NULL THEN
    RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''', upper(papel);
  END IF;
  PERFORM set_config('role', lower(papel), false);
END $$)",
};

} // namespace

void installPostgresRoutines(const QSqlDatabase& db)
{
    for (const char* sql : kRoutines)
        exec(db, QString::fromUtf8(sql));
    exec(db, messageFunction());
    exec(db, QStringLiteral("REVOKE ALL ON FUNCTION talmo.senha_papel(text, text) FROM PUBLIC"));
    exec(db, QStringLiteral("GRANT EXECUTE ON FUNCTION talmo.senha_papel(text, text) TO talmo_user"));
}

} // namespace talmo::hostdb
