#pragma once
// CHandleMap: the objects of one module that stand for system handles (windows, menus, DCs).
//
// A permanent object is one the code created and attached; a temporary one is a wrapper made on
// demand by FromHandle for a handle that no object of this module owns (a window of another
// module, a control of a dialog template). Temporaries are owned by the map. They stay valid as
// long as their handle lives, so a pointer taken during a message stays usable; wrappers of dead
// handles are swept out when the map has grown. Only the user-interface thread uses the maps,
// so nothing is locked.
#include <windows.h>
#include <unordered_map>

template <class T, class H>
class CHandleMap
{
public:
    typedef BOOL (*AliveTest)(H handle);

    CHandleMap(H T::*handleMember, AliveTest isAlive) : m_handleMember(handleMember), m_isAlive(isAlive) {}
    ~CHandleMap()
    {
        for (auto& entry : m_temporary) Release(entry.second);
    }
    CHandleMap(const CHandleMap&) = delete;
    CHandleMap& operator=(const CHandleMap&) = delete;

    // A temporary wrapper of the same handle stays alive (a caller may still hold it) until the
    // handle dies; FromHandle answers with the permanent object from now on.
    void SetPermanent(H handle, T* object) { m_permanent[handle] = object; }
    void RemovePermanent(H handle) { m_permanent.erase(handle); }

    T* LookupPermanent(H handle) const
    {
        auto found = m_permanent.find(handle);
        return found == m_permanent.end() ? nullptr : found->second;
    }

    T* FromHandle(H handle)
    {
        if (handle == nullptr) return nullptr;
        if (T* object = LookupPermanent(handle)) return object;
        auto found = m_temporary.find(handle);
        if (found != m_temporary.end()) return found->second;
        SweepIfGrown();
        T* object = new T;
        object->*m_handleMember = handle;
        m_temporary[handle] = object;
        return object;
    }

private:
    // The wrapper never owned its handle: clear it so that the destructor leaves it alone.
    void Release(T* object)
    {
        object->*m_handleMember = nullptr;
        delete object;
    }

    void SweepIfGrown()
    {
        if (m_temporary.size() < m_sweepAt) return;
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (m_isAlive(it->first)) { ++it; continue; }
            Release(it->second);
            it = m_temporary.erase(it);
        }
        m_sweepAt = 2 * m_temporary.size() + 64;
    }

    H T::*m_handleMember;
    AliveTest m_isAlive;
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
    size_t m_sweepAt = 64;
};
