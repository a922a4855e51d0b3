# Sourced by the build scripts. phase_start, then phase_end <name>: the phase's wall time, the CPU
# time (user and system) of every process it ran and waited for, and the machine's load average,
# so that a slow run on a busy machine can be told apart from more work.
phase_cpu_ticks() {
  local stat
  read -ra stat </proc/$$/stat
  echo $((stat[15] + stat[16]))
}
phase_start() {
  phase_wall=$SECONDS
  phase_cpu=$(phase_cpu_ticks)
}
phase_end() {
  local ticks load
  ticks=$(($(phase_cpu_ticks) - phase_cpu))
  read -r load _ </proc/loadavg
  echo "$1: $((SECONDS - phase_wall)) s wall, $((ticks / $(getconf CLK_TCK))) s CPU, $(nproc) cores, load $load"
}
