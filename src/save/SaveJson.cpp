/*
 * Turns save records into JSON text and back. Writers build a Json tree, passing floats through
 * FloatValue, except that the block with the balances is also appended directly as text. Parsers
 * hand a lambda to Run, which parses the text and lets small readers check the type and range of
 * each value while they carry its path along for the message. A reader that meets a wrong shape
 * throws, and Run turns that into the error of the Parsed result, so one bad value refuses the
 * whole text. In records, absent members keep the defaults of the struct and unknown members are
 * ignored.
 */
#include "save/SaveJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace pelloria::SaveJson {
namespace {

// Thrown only inside this file and turned into a Parsed error at its entry points.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets readers such as ReadBool end on a failure without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw ShapeError(where + ": " + what); }

Json ColorValue(const Color& c) {
    return Json{{"r", FloatValue(c.r)}, {"g", FloatValue(c.g)}, {"b", FloatValue(c.b)}, {"a", FloatValue(c.a)}};
}

// Thumbnail bytes also pass through here and become plain numbers: the byte 0x89 is written as
// 137, and GetBytes reads it back.
template <class T>
Json Array(const std::vector<T>& values) {
    Json a = Json::array();
    for (const auto& v : values) a.push_back(v);
    return a;
}

Json EntityArray(const std::vector<SaveData::Entity>& entities) {
    Json a = Json::array();
    for (const auto& e : entities) a.push_back(ToJsonValue(e));
    return a;
}

// Null means the member is absent, which differs from a member that holds a JSON null. The pointer
// refers into `object` and is valid only as long as that lives.
const Json* Member(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// Builds the path shown in error causes: "entities[2]" and "typeId" give "entities[2].typeId",
// while an empty path, the top level, gives just "typeId".
std::string Where(const std::string& where, const char* name) { return where.empty() ? name : where + "." + name; }

const Json& RequireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) Fail(where.empty() ? "value" : where, "not an object");
    return value;
}

long long ReadInteger(const Json& v, const std::string& where, long long min, long long max) {
    long long n = 0;
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            // A larger unsigned value would not fit into the signed result and could turn
            // negative, slipping past the range check at the end.
            if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) Fail(where, "out of range");
            n = static_cast<long long>(u);
        } else {
            n = v.get<long long>();
        }
    } else if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast because converting a double that does not fit is
        // undefined. Writing the comparison as a negated equality also refuses NaN, which equals
        // nothing.
        if (!(std::trunc(d) == d) || d < static_cast<double>(min) || d > static_cast<double>(max)) {
            Fail(where, "not a whole number in range");
        }
        n = static_cast<long long>(d);
    } else {
        Fail(where, "not a number");
    }
    if (n < min || n > max) Fail(where, "out of range");
    return n;
}

// The cast loses nothing, since ReadInteger has already held the number to the limits of int.
int ReadInt(const Json& v, const std::string& where) {
    return static_cast<int>(ReadInteger(v, where, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Whole numbers are accepted too. The limit is checked on the double, before narrowing: 1e39 is
// finite as a double but too large for a float, so it is refused.
float ReadFloat(const Json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "not a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail(where, "out of range");
    return static_cast<float>(d);
}

// Besides true and false it takes the integers 0 and 1. The integer 2 fails as out of range, and
// 1.0 fails because it is stored as a floating-point number.
bool ReadBool(const Json& v, const std::string& where) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) {
        const long long n = ReadInteger(v, where, 0, 1);
        return n != 0;
    }
    Fail(where, "not true or false");
}

// A JSON null counts as an empty text here, whereas the number and bool readers refuse null.
std::string ReadText(const Json& v, const std::string& where) {
    if (v.is_null()) return {};
    if (!v.is_string()) Fail(where, "not a text");
    return v.get<std::string>();
}

// The optional-member readers leave `out` unchanged when the member is absent.
void Get(const Json& o, const char* name, const std::string& where, int& out) {
    if (const Json* v = Member(o, name)) out = ReadInt(*v, Where(where, name));
}
void Get(const Json& o, const char* name, const std::string& where, float& out) {
    if (const Json* v = Member(o, name)) out = ReadFloat(*v, Where(where, name));
}
void Get(const Json& o, const char* name, const std::string& where, bool& out) {
    if (const Json* v = Member(o, name)) out = ReadBool(*v, Where(where, name));
}
void Get(const Json& o, const char* name, const std::string& where, std::string& out) {
    if (const Json* v = Member(o, name)) out = ReadText(*v, Where(where, name));
}
// Each channel is optional by itself: {"r":0.5} changes only r and leaves the other three as they
// were in `out`. The color itself must be an object, so null is refused.
void Get(const Json& o, const char* name, const std::string& where, Color& out) {
    const Json* v = Member(o, name);
    if (!v) return;
    const std::string w = Where(where, name);
    const Json& c = RequireObject(*v, w);
    Get(c, "r", w, out.r);
    Get(c, "g", w, out.g);
    Get(c, "b", w, out.b);
    Get(c, "a", w, out.a);
}

// Treats null as an empty list. Each element gets its own path, such as "partIds[3]", so that a
// cause points at the exact entry.
template <class F>
void ForEachElement(const Json& v, const std::string& where, F&& f) {
    if (v.is_null()) return;
    if (!v.is_array()) Fail(where, "not an array");
    for (std::size_t i = 0; i < v.size(); ++i) f(v[i], where + "[" + std::to_string(i) + "]");
}

// An absent member leaves `out` alone, but a present one replaces it entirely; null therefore
// empties the list. If an element fails, `out` is left partly filled, which does no harm as the
// exception discards the record being built.
void Get(const Json& o, const char* name, const std::string& where, std::vector<int>& out) {
    const Json* v = Member(o, name);
    if (!v) return;
    out.clear();
    ForEachElement(*v, Where(where, name), [&](const Json& e, const std::string& w) { out.push_back(ReadInt(e, w)); });
}

// Reads a byte array written as numbers. An entry outside 0 to 255 fails instead of being cut down
// to a byte: 256 would otherwise become 0.
void GetBytes(const Json& o, const char* name, const std::string& where, std::vector<std::uint8_t>& out) {
    const Json* v = Member(o, name);
    if (!v) return;
    out.clear();
    if (v->is_array()) out.reserve(v->size());
    ForEachElement(*v, Where(where, name), [&](const Json& e, const std::string& w) {
        out.push_back(static_cast<std::uint8_t>(ReadInteger(e, w, 0, 255)));
    });
}

// Starts from a default Entity, so an object without scale members keeps a scale of 1.
SaveData::Entity ReadEntity(const Json& v, const std::string& where) {
    const Json& o = RequireObject(v, where);
    SaveData::Entity e;
    Get(o, "typeId", where, e.typeId);
    Get(o, "positionX", where, e.positionX);
    Get(o, "positionY", where, e.positionY);
    Get(o, "rotateAngle", where, e.rotateAngle);
    Get(o, "scaleX", where, e.scaleX);
    Get(o, "scaleY", where, e.scaleY);
    if (const Json* c = Member(o, "color")) {
        const std::string w = Where(where, "color");
        const Json& co = RequireObject(*c, w);
        if (const Json* store = Member(co, "colorStore")) {
            std::size_t n = 0;
            ForEachElement(*store, w + ".colorStore", [&](const Json& x, const std::string& wx) {
                // Must come before the write below, because a fifth element would land past the
                // four channels.
                if (n >= 4) Fail(w + ".colorStore", "more than four channels");
                e.color.colorStore[n++] = ReadFloat(x, wx);
            });
            // Null or an empty array leaves the default color in place. One to three channels are
            // refused, as the result would mix stored and default values.
            if (n != 0 && n != 4) Fail(w + ".colorStore", "not four channels");
        }
    }
    Get(o, "isTextBox", where, e.isTextBox);
    Get(o, "expressionId", where, e.expressionId);
    Get(o, "poseId", where, e.poseId);
    Get(o, "sizeLevel", where, e.sizeLevel);
    Get(o, "text", where, e.text);
    return e;
}

void GetEntities(const Json& o, const char* name, const std::string& where, std::vector<SaveData::Entity>& out) {
    const Json* v = Member(o, name);
    if (!v) return;
    out.clear();
    ForEachElement(*v, Where(where, name), [&](const Json& e, const std::string& w) { out.push_back(ReadEntity(e, w)); });
}

// Parses the text and runs `read` on it; any shape error or syntax error becomes the cause.
template <class T, class F>
Parsed<T> Run(std::string_view text, F&& read) {
    Parsed<T> result;
    try {
        const Json json = Json::parse(text);
        // If `read` throws, the assignment does not happen and the value stays empty, so no
        // half-read record gets out.
        result.value = read(json);
    } catch (const Json::parse_error& e) {
        result.error = std::string("not valid JSON (") + e.what() + ")";
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    // Guarantees that a result without a value carries a cause, even if an exception came with an
    // empty message.
    if (result.error.empty() && !result.value) result.error = "empty";
    return result;
}

// from_chars stops at the first character that does not fit, so the end is compared too: "12a"
// yields 12 but is refused. "-5" is accepted, "007" reads as 7, and a number too large for int
// fails through `ec`.
int ParseKey(const std::string& name, const std::string& where) {
    int key = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), key);
    if (ec != std::errc() || end != name.data() + name.size() || name.empty() || name[0] == '+') {
        Fail(where, "member name \"" + name + "\" is not a decimal integer");
    }
    return key;
}

// Every member name has to be a decimal integer; a single bad name or value fails the whole map.
template <class V, class F>
std::map<int, V> ReadIntKeyedMap(const Json& json, F&& readValue) {
    const Json& o = RequireObject(json, "");
    std::map<int, V> out;
    for (auto it = o.begin(); it != o.end(); ++it) {
        const int key = ParseKey(it.key(), "member \"" + it.key() + "\"");
        // Different spellings of one number, such as "7" and "07", share a key, and the one met
        // later replaces the earlier.
        out[key] = readValue(it.value(), "member \"" + it.key() + "\"");
    }
    return out;
}

// JSON member names are texts, so the keys are written in decimal, the form ParseKey reads back.
template <class V, class F>
std::string IntKeyedMapToJson(const std::map<int, V>& map, F&& toJson) {
    Json o = Json::object();
    for (const auto& [k, v] : map) o[std::to_string(k)] = toJson(v);
    return o.dump();
}

}  // namespace

Json FloatValue(float value) {
    if (!std::isfinite(value)) return 0;  // JSON has no place for them; a placed object lands at 0
    char buf[32];
    // to_chars writes the shortest text that identifies the float, and reading that text as a
    // double keeps the JSON short. Thus 0.1f is saved as 0.1, where a direct widening would give
    // 0.10000000149011612. ReadFloat narrows it to 0.1f again.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

// The member names must match those in ParseCharacter. A name changed on one side only raises no
// error: the member counts as absent and loads as its default.
Json ToJsonValue(const SaveData::Character& r) {
    return Json{{"slotId", r.slotId},
                {"name", r.name},
                {"description", r.description},
                {"browColor", ColorValue(r.browColor)},
                {"hairColorA", ColorValue(r.hairColorA)},
                {"hairColorB", ColorValue(r.hairColorB)},
                {"mustacheColor", ColorValue(r.mustacheColor)},
                {"skinColor", ColorValue(r.skinColor)},
                {"partIds", Array(r.partIds)},
                {"colorIds", Array(r.colorIds)},
                {"thumbnail", Array(r.thumbnail)}};
}

// The channels sit one level down, under "color" and then "colorStore", because ReadEntity looks
// for them there.
Json ToJsonValue(const SaveData::Entity& e) {
    Json store = Json::array();
    for (float c : e.color.colorStore) store.push_back(FloatValue(c));
    return Json{{"typeId", e.typeId},         {"positionX", FloatValue(e.positionX)},
                {"positionY", FloatValue(e.positionY)}, {"rotateAngle", FloatValue(e.rotateAngle)},
                {"scaleX", FloatValue(e.scaleX)},       {"scaleY", FloatValue(e.scaleY)},
                {"color", Json{{"colorStore", store}}}, {"isTextBox", e.isTextBox},
                {"expressionId", e.expressionId},       {"poseId", e.poseId},
                {"sizeLevel", e.sizeLevel},             {"text", e.text}};
}

Json ToJsonValue(const SaveData::Background& r) {
    return Json{{"slotId", r.slotId},
                {"backgroundImageId", r.backgroundImageId},
                {"entities", EntityArray(r.entities)},
                {"thumbnail", Array(r.thumbnail)}};
}

Json ToJsonValue(const SaveData::Studio& s) {
    return Json{{"backgroundSlotId", s.backgroundSlotId}, {"entities", EntityArray(s.entities)}};
}

Json ToJsonValue(const SaveData::SlotIndices& s) {
    return Json{{"lastSlotId", s.lastSlotId}, {"indices", Array(s.indices)}};
}

// The tree form of what ToJson writes as text. Both have to use the same member names as
// ParseBlock, and both write a missing list as an empty one.
Json ToJsonValue(const EncryptedSaveVariables& v) {
    const std::vector<int> none;
    return Json{{"Clover", Json{{"value", v.Clover.Value()}}},
                {"Cookie", Json{{"value", v.Cookie.Value()}}},
                {"DyeingPotion", Json{{"value", v.DyeingPotion.Value()}}},
                {"PurchasedItems", Array(v.PurchasedItems.value_or(none))},
                {"VariationColors", Array(v.VariationColors.value_or(none))}};
}

// Appends the text directly, without building a tree. No escaping is needed, since the names are
// fixed and all values are integers. With Clover at 5 the text starts
// {"Clover":{"value":5},"Cookie":.
std::string ToJson(const EncryptedSaveVariables& v) {
    std::string out;
    const std::size_t items = (v.PurchasedItems ? v.PurchasedItems->size() : 0) +
                              (v.VariationColors ? v.VariationColors->size() : 0);
    // Twelve characters cover the longest list entry: "-2147483648" has eleven, plus a comma. The
    // total is only a reservation, and the string grows when it needs more.
    out.reserve(128 + items * 12);
    char buf[16];
    auto number = [&](int n) {
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
        out.append(buf, end);
    };
    auto list = [&](const std::optional<std::vector<int>>& values) {
        out += '[';
        // A list that is not set and an empty one both come out as [], so ParseBlock reads either
        // back as a present, empty list.
        if (values) {
            for (std::size_t i = 0; i < values->size(); ++i) {
                if (i) out += ',';
                number((*values)[i]);
            }
        }
        out += ']';
    };
    out += R"({"Clover":{"value":)";
    number(v.Clover.Value());
    out += R"(},"Cookie":{"value":)";
    number(v.Cookie.Value());
    out += R"(},"DyeingPotion":{"value":)";
    number(v.DyeingPotion.Value());
    out += R"(},"PurchasedItems":)";
    list(v.PurchasedItems);
    out += R"(,"VariationColors":)";
    list(v.VariationColors);
    out += '}';
    return out;
}

// An empty object is accepted and gives a default Character. A text whose top level is not an
// object is refused.
Parsed<SaveData::Character> ParseCharacter(std::string_view text) {
    return Run<SaveData::Character>(text, [](const Json& json) {
        const Json& o = RequireObject(json, "");
        SaveData::Character r;
        Get(o, "slotId", "", r.slotId);
        Get(o, "name", "", r.name);
        Get(o, "description", "", r.description);
        Get(o, "browColor", "", r.browColor);
        Get(o, "hairColorA", "", r.hairColorA);
        Get(o, "hairColorB", "", r.hairColorB);
        Get(o, "mustacheColor", "", r.mustacheColor);
        Get(o, "skinColor", "", r.skinColor);
        Get(o, "partIds", "", r.partIds);
        Get(o, "colorIds", "", r.colorIds);
        GetBytes(o, "thumbnail", "", r.thumbnail);
        return r;
    });
}

// Entities are read in array order, and one that fails refuses the whole background, with a cause
// such as "entities[2].typeId: not a number".
Parsed<SaveData::Background> ParseBackground(std::string_view text) {
    return Run<SaveData::Background>(text, [](const Json& json) {
        const Json& o = RequireObject(json, "");
        SaveData::Background r;
        Get(o, "slotId", "", r.slotId);
        Get(o, "backgroundImageId", "", r.backgroundImageId);
        GetEntities(o, "entities", "", r.entities);
        GetBytes(o, "thumbnail", "", r.thumbnail);
        return r;
    });
}

Parsed<SaveData::Studio> ParseStudio(std::string_view text) {
    return Run<SaveData::Studio>(text, [](const Json& json) {
        const Json& o = RequireObject(json, "");
        SaveData::Studio s;
        Get(o, "backgroundSlotId", "", s.backgroundSlotId);
        GetEntities(o, "entities", "", s.entities);
        return s;
    });
}

Parsed<SaveData::SlotIndices> ParseSlotIndices(std::string_view text) {
    return Run<SaveData::SlotIndices>(text, [](const Json& json) {
        const Json& o = RequireObject(json, "");
        SaveData::SlotIndices s;
        Get(o, "lastSlotId", "", s.lastSlotId);
        Get(o, "indices", "", s.indices);
        return s;
    });
}

// Fills optionals instead of defaults, so the caller can tell a balance that is absent from one
// stored as zero: {"Clover":{}} leaves `clover` empty, while {"Clover":{"value":0}} sets it to 0.
Parsed<BlockContents> ParseBlock(std::string_view text) {
    return Run<BlockContents>(text, [](const Json& json) {
        const Json& o = RequireObject(json, "");
        BlockContents b;
        auto balance = [&](const char* name, std::optional<int>& out) {
            const Json* v = Member(o, name);
            if (!v) return;
            const Json& inner = RequireObject(*v, name);
            if (const Json* value = Member(inner, "value")) out = ReadInt(*value, Where(name, "value"));
        };
        balance("Clover", b.clover);
        balance("Cookie", b.cookie);
        balance("DyeingPotion", b.dyeingPotion);
        auto list = [&](const char* name, std::optional<std::vector<int>>& out) {
            const Json* v = Member(o, name);
            // Get would turn null into an empty list, so null is caught here first and stays "not
            // set", like an absent member. Only an actual array, even an empty one, sets `out`.
            if (!v || v->is_null()) return;
            std::vector<int> items;
            Get(o, name, "", items);
            out = std::move(items);
        };
        list("PurchasedItems", b.purchasedItems);
        list("VariationColors", b.variationColors);
        return b;
    });
}

std::string OptionToJson(const SaveData::Option& option) {
    return Json{{"push", option.push},
                {"sound", option.sound},
                {"isPlayedStory", option.isPlayedStory},
                {"screenShotRatioTutorialCompleted", option.screenShotRatioTutorialCompleted}}
        .dump();
}

// Members missing from the text keep the defaults of Option, so {} leaves push and sound on and
// both progress flags off.
Parsed<SaveData::Option> ParseOption(std::string_view text) {
    return Run<SaveData::Option>(text, [](const Json& json) {
        const Json& o = RequireObject(json, "");
        SaveData::Option option;
        Get(o, "push", "", option.push);
        Get(o, "sound", "", option.sound);
        Get(o, "isPlayedStory", "", option.isPlayedStory);
        Get(o, "screenShotRatioTutorialCompleted", "", option.screenShotRatioTutorialCompleted);
        return option;
    });
}

std::string IntMapToJson(const std::map<int, int>& map) {
    return IntKeyedMapToJson(map, [](int v) { return Json(v); });
}

Parsed<std::map<int, int>> ParseIntMap(std::string_view text) {
    return Run<std::map<int, int>>(text, [](const Json& json) { return ReadIntKeyedMap<int>(json, ReadInt); });
}

std::string DateMapToJson(const std::map<int, DateTime>& map) {
    return IntKeyedMapToJson(map, [](const DateTime& d) { return Json(d.ToIso8601()); });
}

Parsed<std::map<int, DateTime>> ParseDateMap(std::string_view text) {
    return Run<std::map<int, DateTime>>(text, [](const Json& json) {
        return ReadIntKeyedMap<DateTime>(json, [](const Json& v, const std::string& where) {
            const std::string s = ReadText(v, where);
            const auto d = DateTime::ParseIso8601(s);
            // One text that is not a date refuses the whole map; the cause names the member and
            // quotes the text.
            if (!d) Fail(where, "\"" + s + "\" is not an ISO 8601 date-time");
            return *d;
        });
    });
}

// Grades are written by number, so renumbering the enumeration would change the meaning of stored
// maps.
std::string GradeMapToJson(const std::map<int, EpisodeClearGrade>& map) {
    return IntKeyedMapToJson(map, [](EpisodeClearGrade g) { return Json(EnumValue(g)); });
}

Parsed<std::map<int, EpisodeClearGrade>> ParseGradeMap(std::string_view text) {
    return Run<std::map<int, EpisodeClearGrade>>(text, [](const Json& json) {
        return ReadIntKeyedMap<EpisodeClearGrade>(json, [](const Json& v, const std::string& where) {
            // A general JSON reader takes an enumeration by number or by member name.
            std::optional<EpisodeClearGrade> grade =
                v.is_string() ? EnumFromName<EpisodeClearGrade>(v.get<std::string>())
                              : EnumFromValue<EpisodeClearGrade>(ReadInt(v, where));
            // Covers both forms at once: a name and a number that match no grade each leave
            // `grade` empty.
            if (!grade) Fail(where, "not a clear grade");
            return *grade;
        });
    });
}

// A set iterates in ascending order, so equal sets give identical text however they were filled.
std::string IntSetToJson(const std::set<int>& set) {
    Json a = Json::array();
    for (int v : set) a.push_back(v);
    return a.dump();
}

Parsed<std::set<int>> ParseIntSet(std::string_view text) {
    return Run<std::set<int>>(text, [](const Json& json) {
        // ForEachElement would take null for an empty list; this check refuses null at the top
        // level, so that only a real array counts as a set.
        if (!json.is_array()) Fail("value", "not an array");
        std::set<int> out;
        // Repeated numbers collapse and their order is not kept: [3,3,1] becomes the set 1, 3.
        ForEachElement(json, "", [&](const Json& e, const std::string& w) { out.insert(ReadInt(e, w)); });
        return out;
    });
}

}  // namespace pelloria::SaveJson
