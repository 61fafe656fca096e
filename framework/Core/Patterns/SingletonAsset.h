#pragma once
// Singleton base of an asset: loaded from the resources under T's short class name, or, when
// there is none, made empty in memory (and saved nowhere).

#include "framework/Utility/TypeName.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/io/resources.h"

#include <memory>
#include <string>

namespace Zarvo {

template <typename T>
class SingletonAsset : public engine::Object {
public:
    static T* Instance()
    {
        if (!instance) {
            const std::string name = TypeName::Short(typeid(T));
            if (T* loaded = engine::Resources::Load<T>(name)) {
                instance = loaded;
            } else {
                engine::Debug::Log("Creating Resources/" + name + ".asset");
                created_ = std::make_shared<T>();
                instance = created_.get();
            }
        }
        return instance.get();
    }

protected:
    SingletonAsset() = default;
    SingletonAsset(const SingletonAsset&) = default;

private:
    inline static engine::Ref<T> instance;
    // Owns the instance made in memory.
    inline static std::shared_ptr<T> created_;
};

} // namespace Zarvo
