/*
 * Turns a rig document into flat bone and slot lists and computes poses from them. ParseRig
 * validates the document and fills the lists. SetupPose then copies the bones' local values into a
 * pose, ApplyAnimation overwrites the channels an animation has timelines for, and WorldTransforms
 * chains the result into one matrix per bone. A pose is matched to `bones` by index, so it has to
 * come from the same rig. Parents stand before their children in `bones`, and the single forward
 * pass over the matrices depends on that.
 */
#include "Rig.h"

#include <cmath>

#include "platform/core/Log.h"

namespace pelloria::baker {

namespace {
constexpr double kPi = 3.14159265358979323846;

// `c` holds the two handles as x1, y1, x2, y2. With {0.5, 0, 1, 1} and t = 0.6875 the search
// settles at s = 0.5, where y is 0.5.
double BezierY(const nlohmann::ordered_json& c, double t) {
    // Solve x(s) = t for s by bisection, then return y(s); the curve runs from (0,0) to (1,1).
    const double x1 = c[0].get<double>(), y1 = c[1].get<double>(), x2 = c[2].get<double>(), y2 = c[3].get<double>();
    // With the end points fixed at 0 and 1, the first Bernstein term vanishes and the last is
    // plain s cubed.
    auto bez = [](double p1, double p2, double s) {
        const double u = 1 - s;
        return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
    };
    double lo = 0, hi = 1, s = t;
    // Bisection needs x(s) to rise steadily, which holds while x1 and x2 lie in 0..1. Forty
    // halvings leave an interval of about 1e-12. The y handles may leave that range, which makes
    // the value overshoot.
    for (int i = 0; i < 40; ++i) {
        s = (lo + hi) / 2;
        if (bez(x1, x2, s) < t) lo = s; else hi = s;
    }
    return bez(y1, y2, s);
}

// Value of a timeline at `time` for the fields `fields` (one or two), with defaults `def`.
void Sample(const nlohmann::ordered_json& keys, double time, const char* f0, const char* f1, double def, double out[2]) {
    // A missing, malformed or empty timeline thus yields the neutral value.
    out[0] = out[1] = def;
    if (!keys.is_array() || keys.empty()) return;
    // A null field name, as the one-field rotate timeline passes for `f1`, gives the default, and
    // so does a key that omits the field.
    auto val = [&](const nlohmann::ordered_json& k, const char* f) { return f && k.contains(f) ? k[f].get<double>() : def; };
    const auto& first = keys.front();
    if (time <= first.value("time", 0.0)) {
        out[0] = val(first, f0);
        out[1] = val(first, f1);
        return;
    }
    // Keys must be in ascending time. The first segment ending after `time` is used, so a time
    // exactly on a key starts the segment that begins there.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const auto& k = keys[i];
        const auto& n = keys[i + 1];
        const double t0 = k.value("time", 0.0), t1 = n.value("time", 0.0);
        if (time >= t1) continue;
        double f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0;
        if (k.contains("curve")) {
            const auto& c = k["curve"];
            // A factor of 0 holds the earlier key's value until the next key is reached.
            if (c.is_string() && c.get<std::string>() == "stepped") f = 0;
            else if (c.is_array() && c.size() == 4) f = BezierY(c, f);
        }
        // Keys 10 at time 1 and 30 at time 3, sampled linearly at 1.5, give a factor of 0.25 and
        // the value 15.
        out[0] = val(k, f0) + (val(n, f0) - val(k, f0)) * f;
        out[1] = val(k, f1) + (val(n, f1) - val(k, f1)) * f;
        return;
    }
    // Past the last key its value is held; there is no looping.
    out[0] = val(keys.back(), f0);
    out[1] = val(keys.back(), f1);
}
}  // namespace

// Scales first, then rotates, then moves. With rotation 90 and sx 2, the point (1, 0) lands on (x,
// y + 2).
Affine Affine::Local(double x, double y, double rotationDeg, double sx, double sy) {
    const double r = rotationDeg * kPi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, -sn * sy, sn * sx, cs * sy, x, y};
}

// The right operand is applied to a point first, so a parent's matrix goes on the left of its
// child's.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

// The determinant must not be zero, so a transform with a zero scale cannot be inverted. The new
// offset is the old one passed through the inverted 2x2 part and negated.
Affine Affine::Inverse() const {
    const double det = a * d - b * c;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

int Rig::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int Rig::FindSlot(const std::string& name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].first == name) return static_cast<int>(i);
    return -1;
}

std::vector<BonePose> Rig::SetupPose() const {
    std::vector<BonePose> pose;
    for (const Bone& b : bones) pose.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
    return pose;
}

// `pose` needs an entry for each bone; its length is not checked. The parent's matrix is already
// final when a child reads it.
std::vector<Affine> Rig::WorldTransforms(const std::vector<BonePose>& pose) const {
    std::vector<Affine> world(bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const BonePose& p = pose[i];
        const Affine local = Affine::Local(p.x, p.y, p.rotation, p.scaleX, p.scaleY);
        world[i] = bones[i].parent < 0 ? local : world[static_cast<std::size_t>(bones[i].parent)] * local;
    }
    return world;
}

// Sampled values are combined with the setup values, not with what `pose` held, so repeated calls
// do not accumulate. Channels without a timeline keep their incoming values. An animation without
// bone timelines still counts as found.
bool Rig::ApplyAnimation(const std::string& animation, double time, std::vector<BonePose>& pose) const {
    if (!document.contains("animations") || !document["animations"].contains(animation)) return false;
    const auto& anim = document["animations"][animation];
    if (!anim.contains("bones")) return true;
    for (auto it = anim["bones"].begin(); it != anim["bones"].end(); ++it) {
        const int bi = FindBone(it.key());
        // Timelines for a bone the rig lacks are skipped silently.
        if (bi < 0) continue;
        BonePose& p = pose[static_cast<std::size_t>(bi)];
        const Bone& setup = bones[static_cast<std::size_t>(bi)];
        double v[2];
        if (it->contains("rotate")) {
            Sample((*it)["rotate"], time, "value", nullptr, 0.0, v);
            // Angles are interpolated as plain numbers without wrapping: keys of 350 and 10 turn
            // back through 180.
            p.rotation = setup.rotation + v[0];
        }
        if (it->contains("translate")) {
            Sample((*it)["translate"], time, "x", "y", 0.0, v);
            p.x = setup.x + v[0];
            p.y = setup.y + v[1];
        }
        if (it->contains("scale")) {
            // Scale is a factor on the setup scale, hence the default of 1: setup 0.5 with a
            // sampled 2 gives 1.
            Sample((*it)["scale"], time, "x", "y", 1.0, v);
            p.scaleX = setup.scaleX * v[0];
            p.scaleY = setup.scaleY * v[1];
        }
    }
    return true;
}

// Stops at the first failed check, logs it and returns nothing, so a partly filled rig is not
// handed out.
std::optional<Rig> ParseRig(const nlohmann::ordered_json& doc, const std::string& fileName) {
    Rig rig;
    // The copy is kept because ApplyAnimation reads its timelines from it later.
    rig.document = doc;
    if (!doc.contains("bones") || !doc["bones"].is_array() || doc["bones"].empty()) {
        Log::Error(fileName + ": \"bones\" must be a non-empty list");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < doc["bones"].size(); ++i) {
        const auto& j = doc["bones"][i];
        const std::string where = fileName + ": bones[" + std::to_string(i) + "]";
        if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
            Log::Error(where + ": a bone needs a name");
            return std::nullopt;
        }
        Bone b;
        b.name = j["name"].get<std::string>();
        // Names are the lookup keys and FindBone returns the first match, so a repeated name would
        // hide the later bone.
        if (rig.FindBone(b.name) >= 0) {
            Log::Error(where + ": the bone name \"" + b.name + "\" repeats");
            return std::nullopt;
        }
        if (j.contains("parent")) {
            // Only bones already added can be found, so a bone naming itself or a later one fails
            // here. That rules out cycles and keeps parents first. It also rejects a parent on
            // bone 0, leaving that bone as the one root.
            b.parent = rig.FindBone(j["parent"].get<std::string>());
            if (b.parent < 0) {
                Log::Error(where + ": the parent \"" + j["parent"].get<std::string>() + "\" is not an earlier bone");
                return std::nullopt;
            }
        } else if (i != 0) {
            Log::Error(where + ": only the first bone may lack a parent");
            return std::nullopt;
        }
        b.x = j.value("x", 0.0);
        b.y = j.value("y", 0.0);
        b.rotation = j.value("rotation", 0.0);
        b.scaleX = j.value("scaleX", 1.0);
        b.scaleY = j.value("scaleY", 1.0);
        rig.bones.push_back(std::move(b));
    }
    // Slots are optional, and they come after the bones because their bone names are looked up in
    // the finished list.
    if (doc.contains("slots")) {
        for (std::size_t i = 0; i < doc["slots"].size(); ++i) {
            const auto& j = doc["slots"][i];
            const std::string where = fileName + ": slots[" + std::to_string(i) + "]";
            if (!j.contains("name") || !j.contains("bone")) {
                Log::Error(where + ": a slot needs a name and a bone");
                return std::nullopt;
            }
            const std::string name = j["name"].get<std::string>(), bone = j["bone"].get<std::string>();
            if (rig.FindSlot(name) >= 0) {
                Log::Error(where + ": the slot name \"" + name + "\" repeats");
                return std::nullopt;
            }
            if (rig.FindBone(bone) < 0) {
                Log::Error(where + ": the bone \"" + bone + "\" does not exist");
                return std::nullopt;
            }
            std::optional<SlotBlend> blend;
            if (j.contains("blend")) {
                const auto& b = j["blend"];
                // The presence checks come first so that the lookups after them only touch
                // existing keys. Equal heights would leave no span to blend over.
                if (!b.is_object() || !b.contains("bone") || !b.contains("from") || !b.contains("to") ||
                    rig.FindBone(b["bone"].get<std::string>()) < 0 || b["from"].get<double>() == b["to"].get<double>()) {
                    Log::Error(where + ": a blend needs an existing bone and two different heights \"from\" and \"to\"");
                    return std::nullopt;
                }
                blend = SlotBlend{b["bone"].get<std::string>(), b["from"].get<double>(), b["to"].get<double>()};
            }
            rig.slots.emplace_back(name, bone);
            // Pushed even when empty, so that `blends` and `slots` share their indices.
            rig.blends.push_back(std::move(blend));
        }
    }
    return rig;
}

}  // namespace pelloria::baker
