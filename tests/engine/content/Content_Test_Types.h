/*
 * Content files refer to these types by the names registered here, and each component's field
 * table ties the names in a file to members. When a component is created it notes the values it
 * has at that moment and writes to a shared journal, so tests can check both the order of creation
 * and that fields were filled beforehand. The two register functions must run before content that
 * uses the types is loaded. Journal points to a list owned elsewhere and must be reset to null
 * before that list goes away.
 */
#pragma once
// Component and asset types with a field of every kind, for the content tests and the fuzz target.
#include "engine/content/Content_Library.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Content_Test {

// Lifecycle calls land here as "<Type>.create <object>" while set.
inline std::vector<std::string>* Journal = nullptr;

inline void Note(const char* what, const Engine::Component& component) {
    if (Journal) Journal->push_back(std::string(what) + " " + component.Get_Object().Name);
}

class Test_Value : public Engine::Asset {
public:
    double Value = 0.0;
    // An owning link, so an asset keeps the next one alive; a chain can be freed only from its
    // head.
    std::shared_ptr<Test_Value> Next;
};

enum class e_Flavour { Vanilla, Chocolate, Strawberry };

class Marker : public Engine::Component {
public:
    int Id = 0;
    // Copy of Id taken in On_Create. The start value -1 tells "not created yet" apart from an Id
    // left at 0.
    int Id_At_Create = -1;
    // Id_At_Create is left out of the table, so a file cannot set it.
    static void Declare_Fields(Engine::Field_Table<Marker>& table) { table.Add("Id", &Marker::Id); }

protected:
    void On_Create() override {
        Id_At_Create = Id;
        Note("Marker.create", *this);
    }
};

// Registered with a lower creation order than the others: created first within an activation.
class Early : public Engine::Component {
protected:
    void On_Create() override { Note("Early.create", *this); }
};

class Every_Field : public Engine::Component {
public:
    bool Flag = false;
    int Count = 0;
    // Narrow on purpose for range checks: 300 must be refused, not wrapped to 44.
    std::uint8_t Small = 0;
    float Speed = 0.0f;
    double Precise = 0.0;
    std::string Label;
    glm::vec2 Size{0.0f};
    glm::vec3 Offset{0.0f};
    Engine::Color Tint{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    e_Flavour Flavour = e_Flavour::Vanilla;
    std::vector<float> Weights;
    std::vector<std::string> Names;
    std::vector<glm::vec3> Points;
    Engine::Ref<Engine::Scene_Object> Target;
    // Unlike Target, this needs the object named in the file to carry a Marker; otherwise the load
    // fails.
    Engine::Ref<Marker> Marker_Ref;
    std::vector<Engine::Ref<Engine::Scene_Object>> Targets;
    // Takes an asset of whatever kind, whereas Value_Asset below accepts a Test_Value alone.
    std::shared_ptr<Engine::Asset> Any_Asset;
    std::shared_ptr<Test_Value> Value_Asset;
    std::shared_ptr<Engine::Template> Spawn_Template;
    Engine::Float_Curve Curve;
    Engine::Gradient Colors;
    // Files write it as "Half", and the setter stores twice the number: 1.5 gives 3.0.
    float Doubled = 0.0f; // set through a setter
    std::string Label_At_Create;
    // Tells whether the reference to another object was already resolved when On_Create ran.
    bool Target_Set_At_Create = false;

    // A name missing from this table is refused as an unknown field. The enum names are matched as
    // spelt here, and the error for a bad one lists them in this order.
    static void Declare_Fields(Engine::Field_Table<Every_Field>& table) {
        table.Add("Flag", &Every_Field::Flag)
            .Add("Count", &Every_Field::Count)
            .Add("Small", &Every_Field::Small)
            .Add("Speed", &Every_Field::Speed)
            .Add("Precise", &Every_Field::Precise)
            .Add("Label", &Every_Field::Label)
            .Add("Size", &Every_Field::Size)
            .Add("Offset", &Every_Field::Offset)
            .Add("Tint", &Every_Field::Tint)
            .Add("Turn", &Every_Field::Turn)
            .Add_Enum("Flavour", &Every_Field::Flavour,
                      {{"Vanilla", e_Flavour::Vanilla},
                       {"Chocolate", e_Flavour::Chocolate},
                       {"Strawberry", e_Flavour::Strawberry}})
            .Add("Weights", &Every_Field::Weights)
            .Add("Names", &Every_Field::Names)
            .Add("Points", &Every_Field::Points)
            .Add("Target", &Every_Field::Target)
            .Add("Marker_Ref", &Every_Field::Marker_Ref)
            .Add("Targets", &Every_Field::Targets)
            .Add("Any_Asset", &Every_Field::Any_Asset)
            .Add("Value_Asset", &Every_Field::Value_Asset)
            .Add("Spawn_Template", &Every_Field::Spawn_Template)
            .Add("Curve", &Every_Field::Curve)
            .Add("Colors", &Every_Field::Colors)
            .Add_Setter<float>("Half",
                               [](Every_Field& self, const float& value) { self.Doubled = value * 2.0f; });
    }

protected:
    void On_Create() override {
        Label_At_Create = Label;
        Target_Set_At_Create = static_cast<bool>(Target);
        Note("Every_Field.create", *this);
    }
};

inline void Register_Types(Engine::Runtime& runtime) {
    auto& types = runtime.Get_Types();
    types.Register<Marker>("Marker");
    types.Register<Early>("Early", -10);
    types.Register<Every_Field>("Every_Field");
}

// "test_value": {"value": number, "next": "Other_Asset" (optional)}.
inline void Register_Assets(Engine::Content_Library& library) {
    library.Register_Asset_Kind(
        "test_value",
        [](const Engine::Field_Source& definition, std::string& error) -> std::shared_ptr<Engine::Asset> {
            // On failure the function returns null and puts the reason in error; the final log
            // line has the file and asset name in front of it.
            auto asset = std::make_shared<Test_Value>();
            auto value = definition.Member("value");
            // A missing value and one that is not a number give the same message.
            if (!value || !value->Read_Number(asset->Value)) {
                error = "\"value\": expected a number";
                return nullptr;
            }
            // Without "next" the link stays null and the asset is still valid.
            if (auto next = definition.Member("next")) {
                // Reading the link fetches the named asset, which may have to be made first and
                // may have a link of its own. That is how Loop_A leads to Loop_B and back, and the
                // reason from below is kept behind the "next" prefix.
                if (!Engine::Field_Codec<std::shared_ptr<Test_Value>>::Read(*next, asset->Next, error)) {
                    error = "\"next\": " + error;
                    return nullptr;
                }
            }
            return asset;
        });
}

} // namespace Content_Test
