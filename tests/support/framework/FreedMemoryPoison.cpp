#include "FreedMemoryPoison.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace
{

// The thread whose frees are held (0: none). The list lives on the C heap, so that keeping it never
// goes through the operators below.
std::atomic<DWORD> g_dwHoldingThread{0};
void** g_ppHeld = nullptr;
size_t g_nHeld = 0;
size_t g_nCapacity = 0;

void* Allocate(std::size_t size) noexcept
{
    return std::malloc(size != 0 ? size : 1);
}

void Release(void* p) noexcept
{
    if (p == nullptr)
        return;
    if (g_dwHoldingThread.load() != ::GetCurrentThreadId())
    {
        std::free(p);
        return;
    }
    if (g_nHeld == g_nCapacity)
    {
        const size_t nCapacity = g_nCapacity != 0 ? g_nCapacity * 2 : 1024;
        auto* ppHeld = static_cast<void**>(std::realloc(g_ppHeld, nCapacity * sizeof(void*)));
        if (ppHeld == nullptr)
        {
            std::free(p); // out of memory: the block goes unpoisoned rather than the test crashing here
            return;
        }
        g_ppHeld = ppHeld;
        g_nCapacity = nCapacity;
    }
    std::memset(p, FreedMemoryPoison::kPattern, _msize(p));
    g_ppHeld[g_nHeld++] = p;
}

void* AllocateOrThrow(std::size_t size)
{
    void* p = Allocate(size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

} // namespace

FreedMemoryPoison::FreedMemoryPoison()
{
    g_dwHoldingThread.store(::GetCurrentThreadId());
}

FreedMemoryPoison::~FreedMemoryPoison()
{
    g_dwHoldingThread.store(0);
    for (size_t i = 0; i < g_nHeld; ++i)
        std::free(g_ppHeld[i]);
    std::free(g_ppHeld);
    g_ppHeld = nullptr;
    g_nHeld = 0;
    g_nCapacity = 0;
}

size_t FreedMemoryPoison::HeldBlocks() const
{
    return g_nHeld;
}

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* p) noexcept
{
    Release(p);
}

void operator delete[](void* p) noexcept
{
    Release(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    Release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    Release(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Release(p);
}
