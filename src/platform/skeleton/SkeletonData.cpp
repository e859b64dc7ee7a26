/*
 * Turns JSON text into checked skeleton data that is handed out as const, and answers lookups by
 * name on it. Load reads a file and passes its text to Parse, which runs a SkeletonJson over the
 * parsed tree: bones, then slots, skins and animations, since later parts refer by name to earlier
 * ones. Names become list indices while reading, and setup matrices and attachment corners are
 * computed along the way. An error abandons the whole result with one message, while attachment
 * names that no skin has are merely logged as warnings.
 */
#include "platform/skeleton/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace pelloria {

using Json = nlohmann::ordered_json;

// The product applies o first and then this transform, so parent * child maps the child's local
// points into the parent's outer space.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
}

Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    // A transform that flattens the plane, such as one with a zero scale, has determinant 0 and no
    // inverse. Returning a default Affine2 avoids dividing by zero.
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is the inverse matrix applied to the negated translation, so that the inverse
    // takes (x, y) back to the origin.
    return {ia, ib, ic, id, -(ia * x + ib * y), -(ic * x + id * y)};
}

// Maps the point to its setup height and measures how far that lies on the way from `from` to
// `to`. With from 100 and to 60, a height of 90 gives 10 / 40 = 0.25; heights beyond either end
// are held at 0 or 1. The formula works in both directions, but needs from and to to differ, which
// ReadBlend checks.
float SlotBlend::WeightAt(glm::vec2 local) const {
    const float y = toSetup.Apply(local).y;
    return std::clamp((from - y) / (from - to), 0.0f, 1.0f);
}

// Caches the four corners in the space of the slot's bone, so it has to run again after a change
// to size, scale, rotation or offset. A 40 by 20 region turned 90 degrees at the origin has its
// first corner moved from (-20, 10) to (-10, -20).
void RegionAttachment::UpdateCorners() {
    const float hw = width * 0.5f * scaleX, hh = height * 0.5f * scaleY;
    const float r = rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    // With positive scales the order is top left, top right, bottom right, bottom left, y pointing
    // up. A negative scale mirrors the corners but keeps their indices.
    const glm::vec2 local[4] = {{-hw, hh}, {hw, hh}, {hw, -hh}, {-hw, -hh}};
    for (int i = 0; i < 4; ++i) {
        corners[static_cast<size_t>(i)] = {x + c * local[i].x - s * local[i].y, y + s * local[i].x + c * local[i].y};
    }
}

// A slot index outside the skin's range counts as not found, so callers may pass the -1 of a
// failed slot lookup. The name maps hold positions in entries rather than pointers, which remain
// right while entries grows during reading.
const RegionAttachment* Skin::Find(int slotIndex, std::string_view attachmentName) const {
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= bySlot.size()) return nullptr;
    const auto& names = bySlot[static_cast<size_t>(slotIndex)];
    const auto it = names.find(attachmentName);
    return it == names.end() ? nullptr : &entries[it->second].attachment;
}

namespace {

// Gives -1 for an unknown key, so a missing name can be told from index 0.
template <typename Map>
int IndexIn(const Map& map, std::string_view key) {
    const auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

// Reads two digits per channel, in either case, without a leading #. "ff8000" gives 1, 128 / 255
// (about 0.5), 0 and alpha 1. On failure out is left as it was.
bool ParseHexColor(const std::string& text, glm::vec4& out) {
    if (text.size() != 6 && text.size() != 8) return false;
    // Six digits fill only the first three channels, so alpha keeps this 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int value = 0;
        for (size_t k = 0; k < 2; ++k) {
            const char ch = text[i * 2 + k];
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return false;
            value = value * 16 + digit;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

}  // namespace

// Reads the JSON tree into SkeletonData, stopping at the first error. Paths in messages follow the
// JSON: bones[2].parent, animations."ani/01".bones."head".rotate[3].time.
class SkeletonJson {
public:
    explicit SkeletonJson(std::string_view sourceName) : source(sourceName) {}

    std::string error;

    // Returns the data only when every section was read; on null, error holds the cause.
    std::shared_ptr<SkeletonData> Read(const Json& root) {
        if (!root.is_object()) return Fail("", "the top level is not an object");
        auto data = std::make_shared<SkeletonData>();
        // The source name stands in as the skeleton's name, because String leaves its target alone
        // when the key is absent.
        data->name = source;
        if (!String(root, "name", "", data->name, false)) return nullptr;
        if (root.contains("atlases")) {
            const Json& list = root["atlases"];
            if (!list.is_array()) return Fail("atlases", "is not a list");
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i].is_string()) return Fail("atlases[" + std::to_string(i) + "]", "is not a text");
                data->atlases.push_back(list[i].get<std::string>());
            }
        }
        // The order matters: slots look up bones, skins look up slots, and animations look up both
        // and also search the skins. The || chain stops at the first section that fails.
        if (!ReadBones(root, *data) || !ReadSlots(root, *data) || !ReadSkins(root, *data) ||
            !ReadAnimations(root, *data)) {
            return nullptr;
        }
        WarnMissingSetupAttachments(*data);
        return data;
    }

private:
    std::string source;

    // Keeps only the first message, so a later failure cannot hide the original cause. The null
    // result lets Read return it directly; the bool readers discard it with a comma and return
    // false.
    std::nullptr_t Fail(const std::string& path, const std::string& cause) {
        if (error.empty()) error = source + ": " + (path.empty() ? "" : path + ": ") + cause;
        return nullptr;
    }

    // An absent key is a success that leaves out unchanged, so the caller's initial value serves
    // as the default. False means the key is there but unusable.
    bool Number(const Json& object, const char* key, const std::string& path, float& out) {
        if (!object.contains(key)) return true;
        const Json& v = object[key];
        if (!v.is_number()) {
            Fail(path + "." + key, "is not a number");
            return false;
        }
        out = v.get<float>();
        // A number can be valid JSON and still not fit a float, as 1e40 does; an infinity let
        // through here would spread into the matrices computed from it.
        if (!std::isfinite(out)) {
            Fail(path + "." + key, "is not a finite number");
            return false;
        }
        return true;
    }

    // Tests for presence first, since Number accepts a missing key.
    bool RequiredNumber(const Json& object, const char* key, const std::string& path, float& out) {
        if (!object.contains(key)) {
            Fail(path, std::string("has no \"") + key + "\"");
            return false;
        }
        return Number(object, key, path, out);
    }

    // A required text must be present and not empty. An optional one may be either missing or
    // empty, and a missing one leaves out untouched.
    bool String(const Json& object, const char* key, const std::string& path, std::string& out, bool required) {
        if (!object.contains(key)) {
            if (required) Fail(path, std::string("has no \"") + key + "\"");
            return !required;
        }
        const Json& v = object[key];
        if (!v.is_string()) {
            Fail(path.empty() ? key : path + "." + key, "is not a text");
            return false;
        }
        out = v.get<std::string>();
        if (required && out.empty()) {
            Fail(path + "." + key, "is empty");
            return false;
        }
        return true;
    }

    // Appends bones in list order, so a bone's index is also its position in data.bones. At least
    // one bone is needed, unlike the other sections, which may be absent.
    bool ReadBones(const Json& root, SkeletonData& data) {
        if (!root.contains("bones")) return Fail("", "has no \"bones\""), false;
        const Json& list = root["bones"];
        if (!list.is_array() || list.empty()) return Fail("bones", "is not a list of at least one bone"), false;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = "bones[" + std::to_string(i) + "]";
            const Json& b = list[i];
            if (!b.is_object()) return Fail(path, "is not an object"), false;
            BoneData bone;
            bone.index = static_cast<int>(i);
            if (!String(b, "name", path, bone.name, true)) return false;
            // Names have to be unique because parents, slots and animations refer to bones by name
            // alone.
            if (data.boneIndex.count(bone.name)) return Fail(path + ".name", "bone " + Quote(bone.name) + " appears twice"), false;
            std::string parent;
            if (!String(b, "parent", path, parent, false)) return false;
            if (!parent.empty()) {
                // The index map holds only the bones read so far, so a bone naming itself or a
                // later one fails here. This rules out cycles and gives the parents-first order
                // that Skeleton::UpdateWorldTransform depends on.
                bone.parent = IndexIn(data.boneIndex, parent);
                if (bone.parent < 0) {
                    return Fail(path + ".parent", "no bone named " + Quote(parent) + " comes before " + Quote(bone.name)), false;
                }
            } else if (i > 0) {
                return Fail(path, "bone " + Quote(bone.name) + " has no parent; only the first bone may be a root"), false;
            }
            if (!Number(b, "x", path, bone.x) || !Number(b, "y", path, bone.y) ||
                !Number(b, "rotation", path, bone.rotation) || !Number(b, "scaleX", path, bone.scaleX) ||
                !Number(b, "scaleY", path, bone.scaleY) || !Number(b, "length", path, bone.length)) {
                return false;
            }
            const float r = bone.rotation * 3.14159265358979f / 180.0f;
            // The same scale-then-rotate matrix that Skeleton::UpdateWorldTransform builds; if the
            // two differ, blends prepared from the setup no longer fit the posed bones.
            const Affine2 local{std::cos(r) * bone.scaleX, -std::sin(r) * bone.scaleY, std::sin(r) * bone.scaleX,
                                std::cos(r) * bone.scaleY, bone.x, bone.y};
            // The parent's setup transform is already final because it was read earlier. A child
            // at x 5 under a root at x 10 turned 90 degrees lands at (10, 5). The figure's own
            // scale and position are not part of it.
            bone.setupWorld = bone.parent >= 0 ? data.bones[static_cast<size_t>(bone.parent)].setupWorld * local : local;
            // The map takes its copy of the name before the bone is moved away on the next line.
            data.boneIndex.emplace(bone.name, bone.index);
            data.bones.push_back(std::move(bone));
        }
        return true;
    }

    // Slots keep their list order, which is the draw order, and their index is their place in it.
    // A file without slots is accepted.
    bool ReadSlots(const Json& root, SkeletonData& data) {
        if (!root.contains("slots")) return true;
        const Json& list = root["slots"];
        if (!list.is_array()) return Fail("slots", "is not a list"), false;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string path = "slots[" + std::to_string(i) + "]";
            const Json& s = list[i];
            if (!s.is_object()) return Fail(path, "is not an object"), false;
            SlotData slot;
            slot.index = static_cast<int>(i);
            if (!String(s, "name", path, slot.name, true)) return false;
            if (data.slotIndex.count(slot.name)) return Fail(path + ".name", "slot " + Quote(slot.name) + " appears twice"), false;
            std::string bone;
            if (!String(s, "bone", path, bone, true)) return false;
            slot.bone = IndexIn(data.boneIndex, bone);
            if (slot.bone < 0) return Fail(path + ".bone", "no bone named " + Quote(bone)), false;
            if (s.contains("attachment") && !s["attachment"].is_null()) {
                if (!s["attachment"].is_string()) return Fail(path + ".attachment", "is neither a text nor null"), false;
                // Whether a skin has this attachment cannot be checked yet, as skins are read
                // later; WarnMissingSetupAttachments does it at the end.
                slot.attachmentName = s["attachment"].get<std::string>();
            }
            if (s.contains("color")) {
                if (!s["color"].is_string() || !ParseHexColor(s["color"].get<std::string>(), slot.color)) {
                    return Fail(path + ".color", "is not 6 or 8 hexadecimal digits"), false;
                }
            }
            // ReadBlend uses slot.bone, so the bone has to be resolved before this call.
            if (s.contains("blend") && !ReadBlend(s["blend"], path + ".blend", data, slot)) return false;
            data.slotIndex.emplace(slot.name, slot.index);
            data.slots.push_back(std::move(slot));
        }
        return true;
    }

    // Prepares the matrices for blending a slot between its own bone and a second one by setup
    // height. The slot is changed only when all checks pass.
    bool ReadBlend(const Json& b, const std::string& path, const SkeletonData& data, SlotData& slot) {
        if (!b.is_object()) return Fail(path, "is not an object"), false;
        std::string bone;
        SlotBlend blend;
        if (!String(b, "bone", path, bone, true) || !RequiredNumber(b, "from", path, blend.from) ||
            !RequiredNumber(b, "to", path, blend.to)) {
            return false;
        }
        blend.bone = IndexIn(data.boneIndex, bone);
        if (blend.bone < 0) return Fail(path + ".bone", "no bone named " + Quote(bone)), false;
        // SlotBlend::WeightAt divides by the difference of the two heights.
        if (blend.from == blend.to) return Fail(path, "\"from\" and \"to\" are the same height"), false;
        const Affine2& slotSetup = data.bones[static_cast<size_t>(slot.bone)].setupWorld;
        blend.toSetup = slotSetup;
        // Goes from the slot bone's space to the setup world and from there into the blend bone's
        // space, so both bones agree on the point in the setup pose. With unrotated, unscaled
        // bones at heights 50 and 20, local (0, 0) becomes (0, 30).
        blend.toBlendBone = data.bones[static_cast<size_t>(blend.bone)].setupWorld.Inverse() * slotSetup;
        slot.blend = blend;
        return true;
    }

    bool ReadSkins(const Json& root, SkeletonData& data) {
        if (!root.contains("skins")) return true;
        const Json& skins = root["skins"];
        if (!skins.is_object()) return Fail("skins", "is not an object of skins by name"), false;
        // The ordered JSON type keeps the file's order of names. That order decides which skin
        // FindAttachment falls back to first.
        for (const auto& [skinName, slotsJson] : skins.items()) {
            const std::string path = "skins." + Quote(skinName);
            if (!slotsJson.is_object()) return Fail(path, "is not an object of slots by name"), false;
            // The skin gets one name map per slot, so the slot list must be complete by now.
            auto skin = std::make_unique<Skin>(skinName, data.slots.size());
            for (const auto& [slotName, attachments] : slotsJson.items()) {
                const std::string slotPath = path + "." + Quote(slotName);
                const int slot = IndexIn(data.slotIndex, slotName);
                if (slot < 0) return Fail(slotPath, "no slot named " + Quote(slotName)), false;
                if (!attachments.is_object()) return Fail(slotPath, "is not an object of attachments by name"), false;
                for (const auto& [attachmentName, a] : attachments.items()) {
                    const std::string aPath = slotPath + "." + Quote(attachmentName);
                    if (!a.is_object()) return Fail(aPath, "is not an object"), false;
                    // A missing type means a region, the one kind accepted.
                    std::string type = "region";
                    if (!String(a, "type", aPath, type, false)) return false;
                    if (type != "region") return Fail(aPath + ".type", "attachment kind " + Quote(type) + " is not \"region\""), false;
                    Skin::Entry entry;
                    entry.slotIndex = slot;
                    RegionAttachment& r = entry.attachment;
                    r.name = attachmentName;
                    // The attachment's name doubles as its region name unless the file gives
                    // another.
                    r.region = attachmentName;
                    if (!String(a, "region", aPath, r.region, false) || !Number(a, "x", aPath, r.x) ||
                        !Number(a, "y", aPath, r.y) || !Number(a, "rotation", aPath, r.rotation) ||
                        !Number(a, "scaleX", aPath, r.scaleX) || !Number(a, "scaleY", aPath, r.scaleY) ||
                        !RequiredNumber(a, "width", aPath, r.width) || !RequiredNumber(a, "height", aPath, r.height)) {
                        return false;
                    }
                    // An explicitly empty region is treated like a missing one.
                    if (r.region.empty()) r.region = attachmentName;
                    // Runs after all the numbers are read, since the corners are derived from
                    // them.
                    r.UpdateCorners();
                    // The size before the push is the index the new entry is about to get.
                    skin->bySlot[static_cast<size_t>(slot)].emplace(attachmentName, skin->entries.size());
                    skin->entries.push_back(std::move(entry));
                }
            }
            data.skinIndex.emplace(skinName, static_cast<int>(data.skins.size()));
            data.skins.push_back(std::move(skin));
        }
        return true;
    }

    // Checks the shape of a whole key list and collects its times, so callers can index the keys
    // as objects afterwards. Times must be finite, not negative and never fall.
    bool ReadKeyTimes(const Json& keys, const std::string& path, std::vector<float>& times) {
        if (!keys.is_array()) return Fail(path, "is not a list of keys"), false;
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string kPath = path + "[" + std::to_string(k) + "]";
            if (!keys[k].is_object()) return Fail(kPath, "is not an object"), false;
            // A key without a time is at 0, so leaving it out after a key at 0.5 fails the order
            // check below.
            float time = 0;
            if (!Number(keys[k], "time", kPath, time)) return false;
            if (time < 0) return Fail(kPath + ".time", "is negative"), false;
            // Equal times are allowed, which lets two keys make a sudden jump.
            if (!times.empty() && time < times.back()) return Fail(kPath + ".time", "comes before the previous key's time"), false;
            times.push_back(time);
        }
        return true;
    }

    // A key without a curve keeps the type the Curve was constructed with.
    bool ReadCurve(const Json& key, const std::string& path, Curve& curve) {
        if (!key.contains("curve")) return true;
        const Json& c = key["curve"];
        if (c.is_string() && c.get<std::string>() == "linear") {
            curve.type = Curve::Type::Linear;
        } else if (c.is_string() && c.get<std::string>() == "stepped") {
            curve.type = Curve::Type::Stepped;
        } else if (c.is_array() && c.size() == 4 && std::all_of(c.begin(), c.end(), [](const Json& v) { return v.is_number(); })) {
            curve.type = Curve::Type::Bezier;
            curve.cx1 = c[0].get<float>();
            curve.cy1 = c[1].get<float>();
            curve.cx2 = c[2].get<float>();
            curve.cy2 = c[3].get<float>();
            // With both control times within 0..1 the curve never runs backwards in time, so a
            // moment has a single value. The cy values are free to leave that range, which allows
            // overshoot.
            if (curve.cx1 < 0 || curve.cx1 > 1 || curve.cx2 < 0 || curve.cx2 > 1) {
                return Fail(path + ".curve", "the control points' times (cx1, cx2) must lie within 0..1"), false;
            }
        } else {
            return Fail(path + ".curve", "is neither \"linear\", \"stepped\" nor four numbers"), false;
        }
        return true;
    }

    // The caller sets timeline.property first, because it decides which fields are read and their
    // defaults. On success times, values and curves have one element per key at matching indices.
    bool ReadBoneTimeline(const Json& keys, const std::string& path, BoneTimeline& timeline) {
        if (!ReadKeyTimes(keys, path, timeline.times)) return false;
        const bool isScale = timeline.property == BoneTimeline::Property::Scale;
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string kPath = path + "[" + std::to_string(k) + "]";
            // Defaults for omitted components: a key with only x 2 becomes (2, 1) in a scale
            // timeline but (2, 0) in a translate one. Rotation uses x alone and leaves y at 0.
            glm::vec2 v = isScale ? glm::vec2(1, 1) : glm::vec2(0, 0);
            if (timeline.property == BoneTimeline::Property::Rotate) {
                if (!Number(keys[k], "value", kPath, v.x)) return false;
            } else if (!Number(keys[k], "x", kPath, v.x) || !Number(keys[k], "y", kPath, v.y)) {
                return false;
            }
            Curve curve;
            if (!ReadCurve(keys[k], kPath, curve)) return false;
            timeline.values.push_back(v);
            timeline.curves.push_back(curve);
        }
        return true;
    }

    bool ReadAnimations(const Json& root, SkeletonData& data) {
        if (!root.contains("animations")) return true;
        const Json& animations = root["animations"];
        if (!animations.is_object()) return Fail("animations", "is not an object of animations by name"), false;
        for (const auto& [animationName, a] : animations.items()) {
            const std::string path = "animations." + Quote(animationName);
            if (!a.is_object()) return Fail(path, "is not an object"), false;
            auto animation = std::make_unique<Animation>();
            animation->name = animationName;
            // The latest key time over all bone and slot timelines of this animation.
            float last = 0;
            if (a.contains("bones")) {
                if (!a["bones"].is_object()) return Fail(path + ".bones", "is not an object of bones by name"), false;
                for (const auto& [boneName, timelines] : a["bones"].items()) {
                    const std::string bPath = path + ".bones." + Quote(boneName);
                    const int bone = IndexIn(data.boneIndex, boneName);
                    if (bone < 0) return Fail(bPath, "no bone named " + Quote(boneName)), false;
                    if (!timelines.is_object()) return Fail(bPath, "is not an object of timelines"), false;
                    for (const auto& [kind, keys] : timelines.items()) {
                        BoneTimeline timeline;
                        timeline.bone = bone;
                        if (kind == "rotate") timeline.property = BoneTimeline::Property::Rotate;
                        else if (kind == "translate") timeline.property = BoneTimeline::Property::Translate;
                        else if (kind == "scale") timeline.property = BoneTimeline::Property::Scale;
                        else return Fail(bPath + "." + kind, "is not a bone timeline (rotate, translate, scale)"), false;
                        if (!ReadBoneTimeline(keys, bPath + "." + kind, timeline)) return false;
                        // A timeline with no keys is dropped, so stored ones have at least one key
                        // and back() below is valid.
                        if (timeline.times.empty()) continue;
                        last = std::max(last, timeline.times.back());
                        animation->boneTimelines.push_back(std::move(timeline));
                    }
                }
            }
            if (a.contains("slots")) {
                if (!a["slots"].is_object()) return Fail(path + ".slots", "is not an object of slots by name"), false;
                for (const auto& [slotName, timelines] : a["slots"].items()) {
                    const std::string sPath = path + ".slots." + Quote(slotName);
                    const int slot = IndexIn(data.slotIndex, slotName);
                    if (slot < 0) return Fail(sPath, "no slot named " + Quote(slotName)), false;
                    if (!timelines.is_object()) return Fail(sPath, "is not an object of timelines"), false;
                    for (const auto& [kind, keys] : timelines.items()) {
                        if (kind != "attachment") return Fail(sPath + "." + kind, "is not a slot timeline (attachment)"), false;
                        AttachmentTimeline timeline;
                        timeline.slot = slot;
                        const std::string tPath = sPath + ".attachment";
                        if (!ReadKeyTimes(keys, tPath, timeline.times)) return false;
                        for (size_t k = 0; k < keys.size(); ++k) {
                            const std::string kPath = tPath + "[" + std::to_string(k) + "]";
                            // A key without a name and one with null both give an empty optional,
                            // meaning the slot shows nothing from then on.
                            const Json* n = keys[k].contains("name") ? &keys[k]["name"] : nullptr;
                            if (n && !n->is_null() && !n->is_string()) return Fail(kPath + ".name", "is neither a text nor null"), false;
                            std::optional<std::string> name;
                            if (n && n->is_string()) name = n->get<std::string>();
                            // The search covers all skins, since the current one belongs to a
                            // Skeleton and is unknown here. A miss is only a warning and the key
                            // is still stored, which keeps names in step with times.
                            if (name && !data.FindAttachment(slot, *name, nullptr)) {
                                Log::Warning(source + ": " + kPath + ".name: no skin has " + Quote(*name) + " in slot " + Quote(slotName));
                            }
                            timeline.names.push_back(std::move(name));
                        }
                        if (timeline.times.empty()) continue;
                        last = std::max(last, timeline.times.back());
                        animation->attachmentTimelines.push_back(std::move(timeline));
                    }
                }
            }
            // The last key ends the animation unless the file gives a duration. With keys up to
            // 0.8 and a duration of 1, 0.2 seconds follow the last key; a duration shorter than
            // the keys is accepted too.
            animation->duration = last;
            if (!Number(a, "duration", path, animation->duration)) return false;
            if (animation->duration < 0) return Fail(path + ".duration", "is negative"), false;
            data.animationIndex.emplace(animationName, static_cast<int>(data.animations.size()));
            // Each animation is allocated on its own, so its address stays the same when the list
            // grows.
            data.animations.push_back(std::move(animation));
        }
        return true;
    }

    // Searches every skin, so a setup attachment that only some skins have raises no warning.
    void WarnMissingSetupAttachments(const SkeletonData& data) {
        for (const SlotData& slot : data.slots) {
            if (slot.attachmentName && !data.FindAttachment(slot.index, *slot.attachmentName, nullptr)) {
                Log::Warning(source + ": slot " + Quote(slot.name) + ": no skin has its setup attachment " +
                             Quote(*slot.attachmentName));
            }
        }
    }
};

// Failures of syntax and of content end the same way: logged, copied to error if that is not null,
// and returned as null. On success error is left untouched.
std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view json, std::string_view sourceName,
                                                        std::string* error) {
    SkeletonJson reader(sourceName);
    std::shared_ptr<SkeletonData> data;
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        // Turn the byte position into a line and column so the message points into the file.
        const size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, json.size());
        const size_t line = 1 + static_cast<size_t>(std::count(json.begin(), json.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
        const size_t lineStart = json.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        std::string what = e.what();
        // Keeps only the part of the library's message after its last ": ", as its own position
        // prefix would repeat the line and column.
        const size_t colon = what.rfind(": ");
        reader.error = std::string(sourceName) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                       ": not valid JSON (" + (colon == std::string::npos ? what : what.substr(colon + 2)) + ")";
    }
    // Skipped after a syntax error, when root holds no parsed tree.
    if (reader.error.empty()) data = reader.Read(root);
    if (!data) {
        if (reader.error.empty()) reader.error = std::string(sourceName) + ": could not be read";
        Log::Error(reader.error);
        if (error) *error = reader.error;
        return nullptr;
    }
    return data;
}

// The path also serves as the source name, so it starts the error messages and becomes the
// skeleton's name if the file has none.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::string& path, std::string* error) {
    // Binary mode keeps the bytes as they are on disk, so error positions match the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const std::string message = path + ": cannot open the skeleton file";
        Log::Error(message);
        if (error) *error = message;
        return nullptr;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

int SkeletonData::FindBoneIndex(std::string_view boneName) const { return IndexIn(boneIndex, boneName); }
int SkeletonData::FindSlotIndex(std::string_view slotName) const { return IndexIn(slotIndex, slotName); }

// The skin belongs to this data, so the pointer is good only while the data lives.
const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    const int i = IndexIn(skinIndex, skinName);
    return i < 0 ? nullptr : skins[static_cast<size_t>(i)].get();
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    const int i = IndexIn(animationIndex, animationName);
    return i < 0 ? nullptr : animations[static_cast<size_t>(i)].get();
}

// Tries the preferred skin, then the others in file order, and gives null when none has the name.
// A null preferred skin just means file order.
const RegionAttachment* SkeletonData::FindAttachment(int slot, std::string_view attachmentName,
                                                     const Skin* preferred) const {
    if (preferred) {
        if (const RegionAttachment* a = preferred->Find(slot, attachmentName)) return a;
    }
    for (const auto& skin : skins) {
        // Already searched above.
        if (skin.get() == preferred) continue;
        if (const RegionAttachment* a = skin->Find(slot, attachmentName)) return a;
    }
    return nullptr;
}

}  // namespace pelloria
