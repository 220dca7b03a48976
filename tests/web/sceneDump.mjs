// Reading the scene dump the page hands out (window.lagunella's dump): shared by the browser test and
// the web benchmarks.

// The node of the shown scene with that name, from the dump, or undefined.
export function findNode(node, name) {
  if (node.name === name) return node;
  for (const child of node.children || []) {
    const found = findNode(child, name);
    if (found) return found;
  }
  return undefined;
}
