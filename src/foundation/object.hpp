#pragma once
// The root of the game's object types. Owning references are std::shared_ptr; back-references are
// plain pointers, so no cycle keeps anything alive.

struct TObject {
    virtual ~TObject() = default;
};
