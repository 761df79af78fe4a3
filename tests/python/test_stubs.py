"""The type stub that ships with the package describes the whole module."""

import ast
from pathlib import Path

import vesk
from vesk import _core

STUB = Path(vesk.__file__).with_name("_core.pyi")


def stub_tree():
    return ast.parse(STUB.read_text())


def test_the_package_ships_its_stub_and_marker():
    assert STUB.is_file()
    assert STUB.with_name("py.typed").is_file()


def test_the_stub_names_every_item_of_the_module_in_order():
    tree = stub_tree()
    declared_all = next(
        node.value for node in tree.body if isinstance(node, ast.Assign) and node.targets[0].id == "__all__"
    )
    assert [item.value for item in declared_all.elts] == list(_core.__all__)

    defined = {node.name for node in tree.body if isinstance(node, (ast.ClassDef, ast.FunctionDef))}
    assert set(_core.__all__) <= defined


def test_every_method_and_attribute_has_its_stub():
    classes = {node.name: node for node in stub_tree().body if isinstance(node, ast.ClassDef)}
    for name in _core.__all__:
        item = getattr(_core, name)
        if not isinstance(item, type):
            continue
        stubbed = {member.name for member in classes[name].body if isinstance(member, ast.FunctionDef)}
        stubbed |= {
            member.target.id for member in classes[name].body if isinstance(member, ast.AnnAssign)
        }
        public = {member for member in vars(item) if not member.startswith("_")}
        assert public <= stubbed, (name, sorted(public - stubbed))


def test_every_type_that_the_stub_names_is_defined():
    tree = stub_tree()
    defined = {node.name for node in tree.body if isinstance(node, ast.ClassDef)}
    defined |= {"Any", "ClassVar", "NotRequired", "Sequence", "None", "bool", "bytes", "dict", "float", "int"}
    defined |= {"list", "set", "str", "tuple"}
    named = set()
    for node in ast.walk(tree):
        for annotation in (getattr(node, "annotation", None), getattr(node, "returns", None)):
            if annotation is not None:
                named |= {name.id for name in ast.walk(annotation) if isinstance(name, ast.Name)}
    assert named <= defined, sorted(named - defined)
