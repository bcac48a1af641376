<?php

declare(strict_types=1);

namespace Orvo\Cli;

/** A command's arguments: flags, options with a value, and the operands left. */
final class Arguments
{
    /**
     * @param array<string, string|true> $options
     * @param list<string> $operands
     */
    private function __construct(private readonly array $options, public readonly array $operands)
    {
    }

    /**
     * @param list<string> $args
     * @param list<string> $flags options without a value ("--json")
     * @param list<string> $valued options that take the next argument ("-o")
     * @throws UsageError for an unknown option or a missing value
     */
    public static function parse(array $args, array $flags, array $valued): self
    {
        $options = [];
        $operands = [];
        while ($args !== []) {
            $arg = array_shift($args);
            if ($arg === '--') {
                array_push($operands, ...$args);
                break;
            }
            if ($arg === '-' || !str_starts_with($arg, '-')) {
                $operands[] = $arg;
            } elseif (in_array($arg, $flags, true)) {
                $options[$arg] = true;
            } elseif (in_array($arg, $valued, true)) {
                if ($args === []) {
                    throw new UsageError("$arg needs a value");
                }
                $options[$arg] = array_shift($args);
            } else {
                throw new UsageError("unknown option $arg");
            }
        }
        return new self($options, $operands);
    }

    public function flag(string $name): bool
    {
        return isset($this->options[$name]);
    }

    public function value(string $name): ?string
    {
        $value = $this->options[$name] ?? null;
        return is_string($value) ? $value : null;
    }

    /** An option's whole number at least $min, or $default when absent. */
    public function int(string $name, ?int $default, int $min = 0): ?int
    {
        $value = $this->value($name);
        if ($value === null) {
            return $default;
        }
        if (!preg_match('/^\d+$/', $value) || (int) $value < $min) {
            throw new UsageError("$name takes a whole number from $min");
        }
        return (int) $value;
    }

    /** An option's number of seconds above 0, or null when absent. */
    public function seconds(string $name): ?float
    {
        $value = $this->value($name);
        if ($value === null) {
            return null;
        }
        if (!is_numeric($value) || (float) $value <= 0) {
            throw new UsageError("$name must be above 0");
        }
        return (float) $value;
    }

    /** The one operand the command takes. */
    public function file(): string
    {
        if (count($this->operands) !== 1) {
            throw new UsageError('give one module file');
        }
        return $this->operands[0];
    }
}
