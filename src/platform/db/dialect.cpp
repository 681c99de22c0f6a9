/*
 * Translates the legacy SQL dialect into SQLite text run against a named schema. A Parser reads
 * the statement, buildStatement picks a builder by its first keyword, and each builder checks
 * tables and fields against the Schema and writes schema-qualified, quoted SQL through an Emitter
 * and a Scope that says which names an expression may use. Errors raised through fail or the
 * parser's syntax leave as a Failure, which each public translate function catches and returns as
 * an Error. translateSource also takes a bare or bracketed table name, and the criteria
 * translators render one expression over a built Select or over bound output columns.
 */
#include "platform/db/dialect.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/datetime.h"
#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/dialect_internal.h"

namespace pelk::db::dialect {

namespace {

using core::text::equalsNoCase;
using detail::Emitted;
using detail::Emitter;
using detail::fail;
using detail::Failure;
using detail::Node;
using detail::NodeP;
using detail::Parser;
using detail::Scope;
using detail::SelectAst;
using detail::SelectItem;
using detail::textLiteral;
using detail::Tok;
using detail::Token;
using detail::Ty;

// A sort term that is a table column keeps the column's own collation, and a number needs none;
// every other term (an output column named by its alias, a date, a text expression) is sorted with
// NOCASE so that case plays no part.
std::string orderTerm(const Emitted& e) { return e.column || e.ty == Ty::Number ? e.sql : e.sql + " COLLATE NOCASE"; }

// Both parts quoted: schema main and table Guests give "main"."Guests".
std::string qualifiedTable(std::string_view schemaName, std::string_view table) {
    return quoteIdent(schemaName) + "." + quoteIdent(table);
}

// A copy of the table's description is returned; a missing table fails with kNoSuchTable and the
// legacy wording.
TableInfo requireTable(Schema& schema, const std::string& name) {
    auto t = schema.table(name);
    if (!t)
        fail("The database engine cannot find the input table or query '" + name +
                 "'. Make sure it exists and that its name is spelled correctly.",
             code::kNoSuchTable);
    return *t;
}

// The statement's text from its built parts; rows neither grouped nor made distinct come in
// their identity's order last, so rows of equal keys keep one order.
std::string selectSql(const Select& s, bool distinct, const std::vector<std::string>& group,
                      const std::string& having) {
    std::string sql = distinct ? "SELECT DISTINCT " : "SELECT ";
    for (std::size_t k = 0; k < s.columns.size(); ++k)
        sql += (k ? ", " : "") + s.columns[k].sql + " AS " + quoteIdent(s.columns[k].info.name);
    sql += " FROM " + s.fromSql;
    if (!s.where.empty()) sql += " WHERE " + s.where;
    if (!group.empty()) {
        sql += " GROUP BY ";
        for (std::size_t k = 0; k < group.size(); ++k) sql += (k ? ", " : "") + group[k];
    }
    if (!having.empty()) sql += " HAVING " + having;
    std::vector<std::string> terms;
    for (const OrderTerm& o : s.order) terms.push_back(o.sql + (o.desc ? " DESC" : ""));
    // The rowid tie-break is added only to plain queries: a grouped or distinct row stands for
    // many source rows and has no one rowid.
    if (!s.aggregate && !distinct) terms.push_back(quoteIdent(s.alias) + ".rowid");
    if (!terms.empty()) {
        sql += " ORDER BY ";
        for (std::size_t k = 0; k < terms.size(); ++k) sql += (k ? ", " : "") + terms[k];
    }
    return sql;
}

Select buildSelect(SelectAst& ast, Schema& schema, std::string_view schemaName) {
    Select s;
    s.table = requireTable(schema, ast.table);
    // Without an alias the table's own name serves, so columns are always written as alias.field.
    s.alias = ast.alias.empty() ? s.table.name : ast.alias;
    s.fromSql = qualifiedTable(schemaName, s.table.name) + " AS " + quoteIdent(s.alias);

    Emitter em;
    Scope sc;
    sc.table = &s.table;
    sc.alias = s.alias;
    sc.allowAggregates = true;
    // Stays true only while every item is a star or a bare table column; any expression makes the
    // result read-only.
    bool plainColumns = true;
    // Unnamed expressions are numbered from 1000 in select-list order.
    int exprNumber = 1000;
    for (SelectItem& item : ast.items) {
        if (item.star) {
            for (std::size_t k = 0; k < s.table.fields.size(); ++k) {
                OutputColumn c;
                c.info = s.table.fields[k];
                c.sql = quoteIdent(s.alias) + "." + quoteIdent(c.info.name);
                c.sourceField = static_cast<int>(k);
                s.columns.push_back(std::move(c));
            }
            continue;
        }
        Emitted e = em.emit(*item.expr, sc);
        OutputColumn c;
        c.sql = e.sql;
        if (e.column) {
            // The emitter marked it a column, so the field is found again by its name; the
            // qualifier plays no part here.
            c.sourceField = s.table.find(item.expr->text);
            c.info = s.table.fields[static_cast<std::size_t>(c.sourceField)];
        } else {
            plainColumns = false;
            // An aggregate brings its own kind; otherwise the kind follows the expression's type,
            // and a plain number stays Unknown.
            c.info.kind = e.kind != Kind::Unknown ? e.kind : Kind::Unknown;
            if (c.info.kind == Kind::Unknown) {
                if (e.ty == Ty::Text)
                    c.info.kind = Kind::Memo;
                else if (e.ty == Ty::Bool)
                    c.info.kind = Kind::YesNo;
                else if (e.ty == Ty::Date)
                    c.info.kind = Kind::DateTime;
            }
            // The number is used up even when an alias replaces the name below: in "SELECT a+1 AS
            // x, a+2" the second column is Expr1001.
            c.info.name = "Expr" + std::to_string(exprNumber++);
        }
        if (!item.alias.empty()) c.info.name = item.alias;
        s.columns.push_back(std::move(c));
    }
    bool aggregateColumns = em.sawAggregate;

    // WHERE and GROUP BY are read with aggregates barred, so SUM there fails in call() with
    // kSyntax.
    Scope rowScope = sc;
    rowScope.allowAggregates = false;
    if (ast.where) s.where = em.emit(*ast.where, rowScope).sql;
    std::vector<std::string> group;
    for (auto& g : ast.group) group.push_back(em.emit(*g, rowScope).sql);
    std::string having;
    if (ast.having) having = em.emit(*ast.having, sc).sql;
    // ORDER BY may also name output columns by alias, found only after the table's own fields.
    Scope orderScope = sc;
    orderScope.outputs = &s.columns;
    for (auto& [e, desc] : ast.order) s.order.push_back({orderTerm(em.emit(*e, orderScope)), desc});

    s.aggregate = aggregateColumns || em.sawAggregate || !group.empty();
    s.updatable = !s.aggregate && !ast.distinct && plainColumns;

    s.sql = selectSql(s, ast.distinct, group, having);
    return s;
}

// A value written into a field: a text written into a date, number or yes/no field is read
// as one, as the legacy engine converted it ("1,234.50" into a currency field).
std::string valueFor(const FieldInfo& f, Emitter& em, const Node& n, const Scope& sc) {
    Emitted e = em.emit(n, sc);
    // A field of unknown kind takes values as text.
    bool textField = f.kind == Kind::Text || f.kind == Kind::Memo || f.kind == Kind::Unknown;
    // A date written into a text field is the text a screen would show for it.
    if (textField && n.t == Node::T::Date) return textLiteral(core::generalDate(n.date));
    // A quoted text bound for a number, date or yes/no field is converted now through the field's
    // storage rules; a text that does not convert fails with that conversion's reason and code.
    if (e.textLiteral && !textField) {
        auto stored = storage::toStored(f, core::Value{e.textLiteral->text});
        if (!stored) fail(stored.error().reason, stored.error().code);
        const auto& v = stored->storage();
        if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
        if (auto d = std::get_if<double>(&v)) {
            char b[40];
            // Seventeen significant digits carry any double back unchanged.
            std::snprintf(b, sizeof b, "%.17g", *d);
            return b;
        }
        if (auto t = std::get_if<std::string>(&v)) return textLiteral(*t);
        // Any other stored form, such as an empty value, is written as NULL.
        return "NULL";
    }
    // A text expression, or one of unknown type, written into a date field is read as a date at
    // run time by jdate.
    if (f.kind == Kind::DateTime && (e.ty == Ty::Text || e.ty == Ty::Unknown)) return "jdate(" + e.sql + ")";
    return e.sql;
}

const FieldInfo& requireField(const TableInfo& t, const std::string& name) {
    int k = t.find(name);
    // An unknown field is reported with kTooFewParameters, as the emitter reports an unknown name
    // in an expression.
    if (k < 0) fail("Unknown field '" + name + "' in table '" + t.name + "'.", code::kTooFewParameters);
    return t.fields[static_cast<std::size_t>(k)];
}

Statement buildDelete(Parser& p, Schema& schema, std::string_view schemaName) {
    Statement st;
    // DELETE FROM t, DELETE * FROM t, DELETE t.* FROM t
    if (!p.atKeyword("FROM")) {
        if (!p.acceptOp("*")) {
            p.name();
            p.expectOp(".");
            p.expectOp("*");
        }
    }
    p.expectKeyword("FROM");
    TableInfo t = requireTable(schema, p.name());
    Scope sc;
    sc.table = &t;
    sc.alias = t.name;
    Emitter em;
    st.type = Statement::Type::Delete;
    st.table = t.name;
    // Aliasing the table by its own name lets WHERE columns, written as alias.field, resolve.
    st.sql = "DELETE FROM " + qualifiedTable(schemaName, t.name) + " AS " + quoteIdent(t.name);
    if (p.acceptKeyword("WHERE")) st.sql += " WHERE " + em.emit(*p.expr(), sc).sql;
    p.expectEnd();
    return st;
}

// UPDATE t SET f = v, … [WHERE …], after its UPDATE.
Statement buildUpdate(Parser& p, Schema& schema, std::string_view schemaName) {
    Statement st;
    TableInfo t = requireTable(schema, p.name());
    Scope sc;
    sc.table = &t;
    sc.alias = t.name;
    Emitter em;
    p.expectKeyword("SET");
    st.type = Statement::Type::Update;
    st.table = t.name;
    st.sql = "UPDATE " + qualifiedTable(schemaName, t.name) + " AS " + quoteIdent(t.name) + " SET ";
    bool first = true;
    do {
        std::string n = p.name();
        // A qualified name such as t.f or t!f keeps only the field; the qualifier is not checked
        // against the table.
        if (p.acceptOp(".") || p.acceptOp("!")) n = p.name();
        const FieldInfo& f = requireField(t, n);
        p.expectOp("=");
        NodeP v = p.expr();
        // Each value is converted for its own target field before it is written.
        st.sql += (first ? "" : ", ") + quoteIdent(f.name) + " = " + valueFor(f, em, *v, sc);
        first = false;
    } while (p.acceptOp(","));
    if (p.acceptKeyword("WHERE")) st.sql += " WHERE " + em.emit(*p.expr(), sc).sql;
    p.expectEnd();
    return st;
}

// INSERT INTO t [(f, …)] VALUES (…) or SELECT …, after its INSERT.
Statement buildInsert(Parser& p, Schema& schema, std::string_view schemaName) {
    Statement st;
    p.expectKeyword("INTO");
    TableInfo t = requireTable(schema, p.name());
    st.type = Statement::Type::Insert;
    st.table = t.name;
    std::vector<const FieldInfo*> targets;
    if (p.acceptOp("(")) {
        do targets.push_back(&requireField(t, p.name()));
        while (p.acceptOp(","));
        p.expectOp(")");
    } else {
        // Without a field list every field is a target, in the table's order, the automatic number
        // included.
        for (const FieldInfo& f : t.fields) targets.push_back(&f);
    }
    st.sql = "INSERT INTO " + qualifiedTable(schemaName, t.name) + " (";
    for (std::size_t k = 0; k < targets.size(); ++k) st.sql += (k ? ", " : "") + quoteIdent(targets[k]->name);
    st.sql += ") ";
    if (p.atKeyword("SELECT")) {
        SelectAst ast = p.select();
        p.expectEnd();
        Select s = buildSelect(ast, schema, schemaName);
        // The select's column count must equal the target count, one for one.
        if (s.columns.size() != targets.size())
            fail("Number of query values and destination fields are not the same.", code::kSyntax);
        st.sql += s.sql;
        return st;
    }
    p.expectKeyword("VALUES");
    p.expectOp("(");
    Emitter em;
    // An empty scope: a VALUES item that names any field fails as an unknown field.
    Scope sc;
    std::vector<std::string> values;
    do {
        NodeP v = p.expr();
        // Checked before converting, so an extra value fails here instead of reading past the
        // targets.
        if (values.size() >= targets.size())
            fail("Number of query values and destination fields are not the same.", code::kSyntax);
        values.push_back(valueFor(*targets[values.size()], em, *v, sc));
    } while (p.acceptOp(","));
    p.expectOp(")");
    p.expectEnd();
    if (values.size() != targets.size())
        fail("Number of query values and destination fields are not the same.", code::kSyntax);
    st.sql += "VALUES (";
    for (std::size_t k = 0; k < values.size(); ++k) st.sql += (k ? ", " : "") + values[k];
    st.sql += ")";
    return st;
}

// CREATE TABLE t (f type [(size)] [NOT NULL], …), after its CREATE.
Statement buildCreateTable(Parser& p, std::string_view schemaName) {
    Statement st;
    p.expectKeyword("TABLE");
    st.type = Statement::Type::CreateTable;
    st.table = p.name();
    p.expectOp("(");
    int counters = 0;
    do {
        FieldInfo f;
        f.name = p.name();
        std::string type = p.name();
        // The type is read as a name; kindFromJetType gives nullopt for one it does not know,
        // which is a syntax error.
        auto kind = kindFromJetType(type);
        if (!kind) p.syntax("unknown field type '" + type + "'");
        f.kind = *kind;
        if (p.acceptOp("(")) {
            const Token& sz = p.peek();
            if (sz.t != Tok::Number) p.syntax("expected a field size");
            // The size comes from the numeric token's text as std::atoi reads it.
            f.size = std::atoi(sz.text.c_str());
            p.advance();
            p.expectOp(")");
        }
        // A text field given no size takes kDefaultTextSize.
        if (f.kind == Kind::Text && f.size == 0) f.size = kDefaultTextSize;
        if (p.acceptKeyword("NOT")) {
            p.expectKeyword("NULL");
            f.required = true;
        }
        if (f.kind == Kind::Counter && ++counters > 1) p.syntax("a table has one automatic number at most");
        // Field names are compared without regard to case, so "Name" and "NAME" clash.
        for (const FieldInfo& other : st.created)
            if (equalsNoCase(other.name, f.name))
                fail("Field '" + f.name + "' is declared twice.", code::kAlreadyExists);
        st.created.push_back(std::move(f));
    } while (p.acceptOp(","));
    p.expectOp(")");
    p.expectEnd();
    // The table name is not checked against the schema here.
    st.sql = "CREATE TABLE " + qualifiedTable(schemaName, st.table) + " " + tableDefinition(st.created);
    return st;
}

// DROP TABLE t, after its DROP.
Statement buildDropTable(Parser& p, Schema& schema, std::string_view schemaName) {
    Statement st;
    p.expectKeyword("TABLE");
    // Only an existing table can be dropped; otherwise kNoSuchTable.
    TableInfo t = requireTable(schema, p.name());
    p.expectEnd();
    st.type = Statement::Type::DropTable;
    st.table = t.name;
    st.sql = "DROP TABLE " + qualifiedTable(schemaName, t.name);
    return st;
}

Statement buildStatement(Parser& p, Schema& schema, std::string_view schemaName) {
    Statement st;
    // SELECT is only looked at, not taken, since p.select() reads the keyword itself; the other
    // keywords are taken before their builders run.
    if (p.atKeyword("SELECT")) {
        SelectAst ast = p.select();
        p.expectEnd();
        st.type = Statement::Type::Select;
        Select s = buildSelect(ast, schema, schemaName);
        st.sql = s.sql;
        st.table = s.table.name;
        return st;
    }
    if (p.acceptKeyword("DELETE")) return buildDelete(p, schema, schemaName);
    if (p.acceptKeyword("UPDATE")) return buildUpdate(p, schema, schemaName);
    if (p.acceptKeyword("INSERT")) return buildInsert(p, schema, schemaName);
    if (p.acceptKeyword("CREATE")) return buildCreateTable(p, schemaName);
    if (p.acceptKeyword("DROP")) return buildDropTable(p, schema, schemaName);
    // syntax does not return; every path leaves by a Failure.
    p.syntax("expected SELECT, DELETE, INSERT, UPDATE, CREATE or DROP");
}

// The Error's first field is left empty; only the reason and code carry over.
Error toError(const Failure& f) { return Error{"", f.reason, f.code}; }

}  // namespace

// An embedded double quote is doubled: a"b becomes "a""b".
std::string quoteIdent(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Names compare without regard to case; the first match wins, and -1 means none.
int TableInfo::find(std::string_view field) const {
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (equalsNoCase(fields[k].name, field)) return static_cast<int>(k);
    return -1;
}

// The index of the first automatic-number field, or -1 when the table has none.
int TableInfo::counter() const {
    for (std::size_t k = 0; k < fields.size(); ++k)
        if (fields[k].kind == Kind::Counter) return static_cast<int>(k);
    return -1;
}

Result<Select> translateSource(std::string_view source, Schema& schema, std::string_view schemaName) {
    try {
        std::string trimmed = core::text::trim(source);
        // Trailing semicolons go, each with the blanks before it: "Guests ; ;" becomes "Guests".
        while (!trimmed.empty() && trimmed.back() == ';')
            trimmed = core::text::trim(trimmed.substr(0, trimmed.size() - 1));
        if (trimmed.empty()) fail("The record source is empty.", code::kInvalidArgument);
        std::string sql;
        // The probe parser only looks at the first keyword; the text is parsed again below.
        if (Parser probe(trimmed); probe.atKeyword("SELECT")) {
            sql = trimmed;
        } else {
            // A table name, bracketed or not, names may hold blanks.
            std::string name = trimmed;
            // Outer brackets are taken off and put back, so "Guests" and "[Guests]" both give
            // SELECT * FROM [Guests].
            if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
            sql = "SELECT * FROM " + std::string("[") + name + "]";
        }
        Parser p(sql);
        SelectAst ast = p.select();
        p.expectEnd();
        return buildSelect(ast, schema, schemaName);
    } catch (const Failure& f) {
        return toError(f);
    }
}

// The criterion is emitted against the Select's table and alias, as its WHERE would be.
Result<std::string> translateCriteria(std::string_view criteria, const Select& over) {
    try {
        Parser p(criteria);
        NodeP n = p.expr();
        p.expectEnd();
        Scope sc;
        sc.table = &over.table;
        sc.alias = over.alias;
        Emitter em;
        return em.emit(*n, sc).sql;
    } catch (const Failure& f) {
        return toError(f);
    }
}

Result<std::string> translateCriteriaOverColumns(std::string_view criteria, const std::vector<OutputColumn>& columns) {
    try {
        Parser p(criteria);
        NodeP n = p.expr();
        p.expectEnd();
        Scope sc;
        // A column named in the criterion becomes a numbered parameter by its position: the third
        // column is ?3, and the caller binds values in that order.
        sc.params = &columns;
        Emitter em;
        return em.emit(*n, sc).sql;
    } catch (const Failure& f) {
        return toError(f);
    }
}

Result<Statement> translateStatement(std::string_view jetSql, Schema& schema, std::string_view schemaName) {
    try {
        // Unlike translateSource, the text is not trimmed and trailing semicolons are not removed,
        // so they reach the parser as given.
        Parser p(jetSql);
        return buildStatement(p, schema, schemaName);
    } catch (const Failure& f) {
        return toError(f);
    }
}

}  // namespace pelk::db::dialect
