#pragma once

namespace game {

/// A store of reusable items: filled once, handed out and given back instead of made and destroyed.
template <typename T> class IPool {
public:
    virtual ~IPool() = default;
    virtual void Prewarm(int count) = 0;
    virtual T Request() = 0;
    virtual void Return(T item) = 0;
};

/// Makes new items for a pool.
template <typename T> class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T Create() = 0;
};

} // namespace game
