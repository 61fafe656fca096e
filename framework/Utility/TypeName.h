#pragma once
// Class names as the framework shows them: the name a class is registered under in the Runtime's
// class registry, else its C++ name with "." for "::" ("Zarvo.SoundManager").

#include <string>
#include <typeinfo>

namespace Zarvo {

class TypeName {
public:
    // "Zarvo.SoundManager".
    static std::string Full(const std::type_info& type);
    // "SoundManager".
    static std::string Short(const std::type_info& type);
    // The dynamic class of an object.
    template <typename T>
    static std::string FullOf(const T& object)
    {
        return Full(typeid(object));
    }
    template <typename T>
    static std::string ShortOf(const T& object)
    {
        return Short(typeid(object));
    }
};

} // namespace Zarvo
