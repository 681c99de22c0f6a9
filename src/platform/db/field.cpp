/*
 * Maps the legacy field kinds onto SQLite columns and converts values in both directions between
 * what a screen assigns and what a column holds. columnDefinition and tableDefinition build the
 * DDL from FieldInfo. fieldFromDeclared rebuilds a FieldInfo from a column's declared type through
 * kindFromJetType, which accepts every type name columnDefinition writes. toStored turns a Value
 * into Null, an integer, a double or text for the field's kind, or fails with a conversion or
 * overflow error. toShown reverses that: Money for currency, bool for yes/no, and display text for
 * dates, which are kept as ISO text made by isoText.
 */
#include "platform/db/field.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/core/datetime.h"
#include "platform/core/money.h"
#include "platform/core/text.h"

namespace pelk::db {

namespace {

// Doubles each embedded double quote so any name becomes one SQL identifier: a"b gives "a""b".
std::string quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Carries code::kConversion and names the field, so the caller can tell which column refused the
// value.
Error conversionError(const FieldInfo& f) {
    return Error{"", "Data type conversion error (field '" + f.name + "').", code::kConversion};
}

// A number as a clerk or a screen writes it: blanks around it, a leading "$", thousands
// commas. The whole text must be the number.
std::optional<double> parseNumber(std::string_view text) {
    // Commas are dropped anywhere, but a '$' only while no digit has been kept yet. "-$1,234.50"
    // becomes "-1234.50", while "12$" keeps its '$' and then fails the full-consumption test.
    std::string s;
    std::string t = core::text::trim(text);
    for (std::size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (c == ',' || (c == '$' && s.find_first_of("0123456789") == std::string::npos)) continue;
        s += c;
    }
    // Blank text, or text made only of commas and dollar signs, is not a number.
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // strtod must use up the whole text, and infinities or NaN are refused. "1e999" overflows to
    // infinity and so gives nullopt.
    if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// The words are matched after trimming and without regard to case. Anything else counts as a
// number, where nonzero means yes: "0.0" gives false and "$2" gives true.
std::optional<bool> parseYesNo(std::string_view text) {
    std::string t = core::text::trim(text);
    for (const char* yes : {"true", "yes", "on"})
        if (core::text::equalsNoCase(t, yes)) return true;
    for (const char* no : {"false", "no", "off"})
        if (core::text::equalsNoCase(t, no)) return false;
    if (auto d = parseNumber(t)) return *d != 0;
    return std::nullopt;
}

// The serial is a day count from core::Date{}, with the fraction as time of day. floor moves
// negatives back a whole day: -0.25 gives the day before at 18:00:00.
core::DateTime fromSerial(double serial) {
    double days = std::floor(serial);
    int seconds = static_cast<int>(std::llround((serial - days) * 86400.0));
    // Rounding a fraction such as 0.9999999 gives 86400 seconds, which is carried into the next
    // day at 00:00:00.
    if (seconds >= 86400) {
        days += 1;
        seconds -= 86400;
    }
    return core::DateTime{core::addDays(core::Date{}, static_cast<std::int64_t>(days)), core::timeFromSeconds(seconds)};
}

}  // namespace

const char* kindName(Kind k) {
    switch (k) {
        case Kind::Text:
            return "Text";
        case Kind::Memo:
            return "Memo";
        case Kind::Long:
            return "Long";
        case Kind::Double:
            return "Double";
        case Kind::Currency:
            return "Currency";
        case Kind::YesNo:
            return "Yes/No";
        case Kind::DateTime:
            return "Date/Time";
        case Kind::Counter:
            return "AutoNumber";
        // Unknown, and any value outside the enumerators, falls out of the switch to "Unknown".
        case Kind::Unknown:
            break;
    }
    return "Unknown";
}

std::string columnDefinition(const FieldInfo& f) {
    std::string q = quoted(f.name);
    std::string def = q + " ";
    switch (f.kind) {
        // The automatic number returns early: it gets no NOT NULL, no size check and no named
        // constraints.
        case Kind::Counter:
            return q + " INTEGER PRIMARY KEY AUTOINCREMENT";
        case Kind::Text:
            // A size of zero or less takes kDefaultTextSize, the same rule fieldFromDeclared
            // applies when reading back.
            def += "TEXT(" + std::to_string(f.size > 0 ? f.size : kDefaultTextSize) + ") COLLATE NOCASE";
            break;
        case Kind::Memo:
            def += "LONGTEXT COLLATE NOCASE";
            break;
        case Kind::Long:
            def += "LONG";
            break;
        case Kind::Double:
            def += "DOUBLE";
            break;
        case Kind::Currency:
            def += "CURRENCY";
            break;
        case Kind::YesNo:
            // The legacy engine had no Null yes/no: a new row holds No until written.
            def += "YESNO DEFAULT 0";
            break;
        case Kind::DateTime:
            def += "DATETIME";
            break;
        case Kind::Unknown:
            def += "LONGTEXT COLLATE NOCASE";
            break;
    }
    // SQLite passes a CHECK whose result is NULL. So a Null in a text field is refused only by
    // this NOT NULL, and never by the checks below.
    if (f.required) def += " NOT NULL";
    // Named so that a refused write can say which rule and which field refused it.
    if (f.required && (f.kind == Kind::Text || f.kind == Kind::Memo))
        def += " CONSTRAINT " + quoted("required:" + f.name) + " CHECK (" + q + " <> '')";
    // The size check is on Text alone and does not depend on required. Memo has no limit.
    if (f.kind == Kind::Text)
        def += " CONSTRAINT " + quoted("size:" + f.name) + " CHECK (length(" + q +
               ") <= " + std::to_string(f.size > 0 ? f.size : kDefaultTextSize) + ")";
    return def;
}

std::string tableDefinition(const std::vector<FieldInfo>& fields) {
    std::string sql = "(";
    bool counter = false;
    // Any Counter field makes the hidden key unnecessary.
    for (const FieldInfo& f : fields) counter = counter || f.kind == Kind::Counter;
    // The hidden key comes first, so every declared field is then preceded by a comma.
    if (!counter) sql += quoted(kRowIdentity) + " INTEGER PRIMARY KEY AUTOINCREMENT";
    // The comma is decided by whether anything follows "(". With no fields and no Counter the
    // result is just the hidden key column.
    for (const FieldInfo& f : fields) sql += (sql.size() > 1 ? ", " : "") + columnDefinition(f);
    return sql + ")";
}

// Comparison is exact after trimming and upper-casing. "TEXT(50)" or "DOUBLE PRECISION" gives
// nullopt, so callers strip the size first.
std::optional<Kind> kindFromJetType(std::string_view typeName) {
    std::string t = core::text::upper(core::text::trim(typeName));
    auto any = [&](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (t == n) return true;
        return false;
    };
    if (any({"TEXT", "CHAR", "VARCHAR", "CHARACTER", "STRING", "ALPHANUMERIC", "NCHAR", "NVARCHAR"})) return Kind::Text;
    if (any({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"})) return Kind::Memo;
    if (any({"LONG", "INT", "INTEGER", "INTEGER4", "SHORT", "SMALLINT", "INTEGER2", "BYTE", "TINYINT", "INTEGER1"}))
        return Kind::Long;
    if (any({"DOUBLE", "FLOAT", "FLOAT8", "REAL", "SINGLE", "FLOAT4", "IEEEDOUBLE", "IEEESINGLE", "NUMBER", "NUMERIC",
             "DECIMAL"}))
        return Kind::Double;
    if (any({"CURRENCY", "MONEY"})) return Kind::Currency;
    if (any({"YESNO", "BIT", "LOGICAL", "LOGICAL1", "BOOLEAN"})) return Kind::YesNo;
    if (any({"DATETIME", "DATE", "TIME", "TIMESTAMP"})) return Kind::DateTime;
    if (any({"COUNTER", "AUTOINCREMENT", "AUTONUMBER"})) return Kind::Counter;
    return std::nullopt;
}

FieldInfo fieldFromDeclared(std::string name, std::string_view declaredType, bool notNull, bool integerKey) {
    FieldInfo f;
    f.name = std::move(name);
    f.required = notNull;
    std::string_view base = declaredType;
    int size = 0;
    // The type is split at the first '(' and atoi reads the leading digits after it. "TEXT(50)"
    // gives base "TEXT" and size 50, and "DECIMAL(10,2)" gives size 10, which a Double ignores.
    if (auto p = declaredType.find('('); p != std::string_view::npos) {
        base = declaredType.substr(0, p);
        size = std::atoi(std::string(declaredType.substr(p + 1)).c_str());
    }
    // The integer key wins over any declared type. It is not required, since SQLite assigns an
    // INTEGER PRIMARY KEY when it is given Null.
    if (integerKey) {
        f.kind = Kind::Counter;
        f.required = false;
        return f;
    }
    // Type names the list does not know read as Unknown, whose values pass through unchanged.
    f.kind = kindFromJetType(base).value_or(Kind::Unknown);
    if (f.kind == Kind::Counter) f.kind = Kind::Long;  // a counter is only ever the table's key
    // A Text column declared without a size reads back as 255, as columnDefinition would write it.
    if (f.kind == Kind::Text) f.size = size > 0 ? size : kDefaultTextSize;
    return f;
}

namespace storage {

namespace {
// The largest whole amount within the books.
constexpr std::int64_t kMostWhole = core::kMostAmount.units() / core::Money::kScale;

// An amount beyond the books, written or read.
Error overflow(const FieldInfo& f) { return Error{"", "Overflow (field '" + f.name + "').", code::kConversion}; }
}  // namespace

std::string isoText(const core::DateTime& dt) {
    // Date{} counts as no date, so it is tested first. Midnight on Date{} therefore gives the
    // time-only text.
    if (dt.date == core::Date{}) return core::isoTime(dt.time);
    if (dt.time == core::Time{}) return core::isoDate(dt.date);
    return core::isoDateTime(dt);
}

std::string shownDateTime(std::string_view iso) {
    // Text that does not parse as a date is shown as it is stored.
    if (auto dt = core::parseDateTime(iso)) return core::generalDate(*dt);
    return std::string(iso);
}

Result<core::Value> toStored(const FieldInfo& f, const core::Value& v) {
    using core::Value;
    // Null is accepted for every kind here. Required fields are refused by the store's NOT NULL
    // instead.
    if (v.isNull()) return Value{};
    const auto& s = v.storage();
    const std::string* text = std::get_if<std::string>(&s);
    switch (f.kind) {
        case Kind::Text:
        case Kind::Memo:
            // Any value becomes text. The length limit is left to the column's CHECK.
            return Value{v.toText()};
        case Kind::Long:
        case Kind::Counter: {
            // A date is never taken as a number in a numeric field.
            if (v.isDate()) return conversionError(f);
            if (text) {
                auto d = parseNumber(*text);
                if (!d) return conversionError(f);
                // nearbyint uses the current rounding mode, which by default rounds halves to
                // even: "2.5" stores 2 and "3.5" stores 4.
                return Value{static_cast<std::int64_t>(std::nearbyint(*d))};
            }
            return Value{v.toLong()};
        }
        case Kind::Double: {
            if (v.isDate()) return conversionError(f);
            if (text) {
                auto d = parseNumber(*text);
                if (!d) return conversionError(f);
                return Value{*d};
            }
            return Value{v.toDouble()};
        }
        case Kind::Currency: {
            // The field keeps a double: an amount beyond the books would not read back as written.
            auto overflow = [&] { return storage::overflow(f); };
            // This bound applies to raw doubles before they become Money, so a huge value never
            // reaches the Money conversion.
            auto inRange = [](double d) { return std::fabs(d) <= core::kMostAmount.toDouble(); };
            // Every accepted amount passes through withinBooks and is kept as a double.
            auto kept = [&](core::Money m) -> Result<core::Value> {
                if (!core::withinBooks(m)) return overflow();
                return Value{m.toDouble()};
            };
            if (v.isDate()) return conversionError(f);
            if (text) {
                // Text that Money::parse accepts is taken as an exact amount. Other text falls
                // back to parseNumber's lenient reading.
                if (auto m = core::Money::parse(*text)) return kept(*m);
                auto d = parseNumber(*text);
                if (!d) return conversionError(f);
                if (!inRange(*d)) return overflow();
                return kept(core::Money::fromDouble(*d));
            }
            // Doubles and integers are bounded the same way before toMoney. Money values go
            // straight to kept.
            if (auto d = std::get_if<double>(&s); d && !inRange(*d)) return overflow();
            if (auto i = std::get_if<std::int64_t>(&s); i && !inRange(static_cast<double>(*i))) return overflow();
            return kept(v.toMoney());
        }
        case Kind::YesNo: {
            // Text is tried before the date test, and dates are refused either way. Yes is stored
            // as -1 and No as 0.
            if (text) {
                auto b = parseYesNo(*text);
                if (!b) return conversionError(f);
                return Value{static_cast<std::int64_t>(*b ? -1 : 0)};
            }
            if (v.isDate()) return conversionError(f);
            return Value{static_cast<std::int64_t>(v.toBool() ? -1 : 0)};
        }
        case Kind::DateTime: {
            if (auto dt = std::get_if<core::DateTime>(&s)) return Value{isoText(*dt)};
            if (text) {
                auto dt = core::parseDateTime(*text);
                if (!dt) return conversionError(f);
                return Value{isoText(*dt)};
            }
            // A bool has no date reading. Other numbers are serial days: 1.5 stores the day after
            // Date{} at 12:00:00.
            if (std::holds_alternative<bool>(s)) return conversionError(f);
            return Value{isoText(fromSerial(v.toDouble()))};
        }
        case Kind::Unknown:
            break;
    }
    // Unknown columns hold only SQLite's own kinds, so dates become ISO text, Money a double and
    // bools -1 or 0.
    if (auto dt = std::get_if<core::DateTime>(&s)) return Value{isoText(*dt)};
    if (auto m = std::get_if<core::Money>(&s)) return Value{m->toDouble()};
    if (auto b = std::get_if<bool>(&s)) return Value{static_cast<std::int64_t>(*b ? -1 : 0)};
    return v;
}

Result<core::Value> toShown(const FieldInfo& f, const core::Value& stored) {
    using core::Value;
    const Kind k = f.kind;
    const auto& s = stored.storage();
    // Null reads as Null for every kind.
    if (stored.isNull()) return stored;
    const auto* i = std::get_if<std::int64_t>(&s);
    const auto* d = std::get_if<double>(&s);
    const auto* t = std::get_if<std::string>(&s);
    switch (k) {
        case Kind::Text:
        case Kind::Memo:
            // A number found in a text column is shown as its text.
            return t ? stored : Value{stored.toText()};
        case Kind::Long:
        case Kind::Counter:
            // A double in a Long column is rounded with nearbyint, halves to even by default.
            if (d) return Value{static_cast<std::int64_t>(std::nearbyint(*d))};
            return stored;
        case Kind::Double:
            if (i) return Value{static_cast<double>(*i)};
            return stored;
        case Kind::Currency:
            // Refused as the writer refuses it: beyond the books an amount no longer reads back as
            // it was meant (another program's write, a damaged page), and whatever figure came of
            // it would be shown as sound.
            if (i) {
                // Integers are whole amounts, bounded by kMostWhole on both sides.
                if (*i > kMostWhole || *i < -kMostWhole) return overflow(f);
                return Value{core::Money::fromInt(*i)};
            }
            if (d) {
                // Written as a negation so that NaN also fails and reports an overflow.
                if (!(std::fabs(*d) <= core::kMostAmount.toDouble())) return overflow(f);
                return Value{core::Money::fromDouble(*d)};
            }
            // Text in a currency column is returned unchanged.
            return stored;
        case Kind::YesNo:
            // Any nonzero number reads as yes, so both -1 and 1 show Yes.
            if (i) return Value{*i != 0};
            if (d) return Value{*d != 0};
            return stored;
        case Kind::DateTime:
            if (t) return Value{shownDateTime(*t)};
            return stored;
        case Kind::Unknown:
            break;
    }
    return stored;
}

}  // namespace storage
}  // namespace pelk::db
