# Instruction counts for the benches, a figure that the machine's load does
# not move: `perf stat` where this machine's counters can be read, else
# callgrind (valgrind), which counts every instruction a program runs on
# all its threads. Both count user-space instructions only: work a program
# leaves to the kernel (cat's copy, the directory reads of ls) is not in
# its count. Sourced by the benches, which set $work first (a directory
# without blanks in its path).
#
#   $(counter NAME) program args...   runs the program, counted as NAME
#   instructions NAME                 that count, in millions
if perf stat -x, -e instructions:u true 2>&1 >/dev/null | grep -q '^[0-9]'; then
  counting=perf
elif command -v valgrind >/dev/null; then
  counting=callgrind
else
  echo "neither perf's counters nor valgrind can count instructions (scripts/setup.sh tests)" >&2
  exit 2
fi

counter() {
  case "$counting" in
    perf) echo "perf stat -x, -e instructions:u -o $work/$1.count" ;;
    callgrind) echo "valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file=$work/$1.count" ;;
  esac
}

instructions() {
  case "$counting" in
    perf) awk -F, '$3 ~ /^instructions/ { printf "%.1f", $1 / 1e6; exit }' "$work/$1.count" ;;
    callgrind) awk '/Collected :/ { printf "%.1f", $NF / 1e6; exit }' "$work/$1.count" ;;
  esac
}

# "NAME  N M instructions" and, with a second NAME, the ratio of the two.
print_instructions() {
  a="$(instructions "$1")"
  if [ $# -gt 1 ]; then
    b="$(instructions "$2")"
    awk -v c="$counting" -v n1="$1" -v a="$a" -v n2="$2" -v b="$b" 'BEGIN {
      printf "instructions (%s): %s %.1f M, %s %.1f M, ratio %.2f\n", c, n1, a, n2, b, a / b }'
  else
    printf 'instructions (%s): %s %s M\n' "$counting" "$1" "$a"
  fi
}
