/*
 * Records component classes so they can be created by content name and ordered by C++ type.
 * Register fills both indexes; Find answers by name, and Scene_Object::Attach asks for the
 * creation order by type. Attach copies that order, so a class must be registered before its
 * components are attached.
 */
#pragma once
#include "engine/core/Field_Table.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;

// A component class that content files can name.
struct Component_Type {
    std::string Name;
    int Creation_Order = 0; // lower is created first within one activation
    std::type_index Type = typeid(void);
    std::function<std::unique_ptr<Component>()> Create;
    std::shared_ptr<Field_Table_Base> Fields;
};

// Component classes by name. A class declares its content fields with
//   static void Declare_Fields(Engine::Field_Table<Self>& table);
class Type_Registry {
public:
    template <class T> Component_Type& Register(std::string name, int creation_order = 0) {
        auto table = std::make_shared<Field_Table<T>>();
        // Declaring fields is optional; a class without Declare_Fields gets a table with nothing
        // declared.
        if constexpr (requires { T::Declare_Fields(*table); }) T::Declare_Fields(*table);
        Component_Type type{std::move(name), creation_order, typeid(T), [] { return std::unique_ptr<Component>(new T()); },
                            std::move(table)};
        // Taken before the push, so it is the new record's index: 2 when two exist.
        By_Type[typeid(T)] = Types.size();
        Types.push_back(std::make_unique<Component_Type>(std::move(type)));
        // Reads the name from the stored record, since the parameter was moved from. A repeated
        // name redirects Find to the newer record.
        By_Name[Types.back()->Name] = Types.back().get();
        return *Types.back();
    }
    const Component_Type* Find(std::string_view name) const {
        auto it = By_Name.find(std::string(name));
        return it == By_Name.end() ? nullptr : it->second;
    }
    int Get_Creation_Order(std::type_index type) const {
        auto it = By_Type.find(type);
        return it == By_Type.end() ? 0 : Types[it->second]->Creation_Order;
    }
    const std::vector<std::unique_ptr<Component_Type>>& Get_All() const { return Types; }

private:
    // Each record has its own allocation, so pointers from Find stay valid as the vector grows.
    std::vector<std::unique_ptr<Component_Type>> Types;
    std::unordered_map<std::string, Component_Type*> By_Name;
    std::unordered_map<std::type_index, std::size_t> By_Type;
};

} // namespace Engine
