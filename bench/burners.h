#pragma once
// Other work on the machine's cores, for measuring as on a busy machine: each burner spins on a
// core of its own until the object goes. The measured threads may be confined to the same cores,
// so that each of them shares its core with a burner.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

class Burners {
public:
    // A burner on each of the first `count` cores this thread may run on; 0 on every one.
    explicit Burners(int count = 0) {
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
            return;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &allowed) &&
                (count == 0 || static_cast<int>(m_cores.size()) < count))
                m_cores.push_back(cpu);
        for (int cpu : m_cores)
            m_threads.emplace_back([this, cpu] {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(cpu, &one);
                pthread_setaffinity_np(pthread_self(), sizeof one, &one);
                volatile uint64_t work = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    work = work * 3 + 1;
            });
    }
    ~Burners() {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
        if (m_confined)
            sched_setaffinity(0, sizeof m_before, &m_before);
    }
    Burners(const Burners&) = delete;
    Burners& operator=(const Burners&) = delete;

    int cores() const { return static_cast<int>(m_cores.size()); }
    // The calling thread, and the threads it starts from now on, run on the burners' cores only,
    // until the burners go.
    void confine() {
        if (m_confined || m_cores.empty())
            return;
        sched_getaffinity(0, sizeof m_before, &m_before);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : m_cores)
            CPU_SET(cpu, &set);
        m_confined = sched_setaffinity(0, sizeof set, &set) == 0;
    }

private:
    std::vector<int> m_cores;
    std::vector<std::thread> m_threads;
    std::atomic<bool> m_stop{false};
    cpu_set_t m_before{};
    bool m_confined = false;
};
